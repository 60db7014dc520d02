// The native helper of these tests (NativeSamples.c): layouts as the C compiler sees them and
// records built as the library builds them.
using System;
using System.Runtime.InteropServices;

namespace Orvanta.DivariveDAZ.API.Tests
{
    internal static class NativeSamples
    {
        private const string Library = "vlmx-dotnet-samples";

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int sample_layout(int index, out IntPtr record, out IntPtr field,
                                                 out long value);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        internal static extern IntPtr sample_text(byte[] text);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        internal static extern IntPtr sample_list(string kind, out int count);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        internal static extern void sample_share_info(IntPtr share);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int sample_report(IntPtr context, string[] chunks, int count);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int sample_reports_finished();
    }
}
