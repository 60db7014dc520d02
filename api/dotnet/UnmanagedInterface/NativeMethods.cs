// The exported functions of libvlmx.so that the managed library calls. Texts cross as the
// managed side's own UTF-8 copies (IntPtr), records and contexts as pointers to unmanaged
// memory, so that nothing the native side holds during a call can be moved by the collector.
using System;
using System.Runtime.InteropServices;

namespace UnmanagedInterface
{
    internal static class NativeMethods
    {
        private const string Library = "vlmx";
        private const CallingConvention C = CallingConvention.Cdecl;

        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_connect(IntPtr host, uint port, IntPtr username,
                                                IntPtr password, IntPtr context);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_disconnect(IntPtr context);
        [DllImport(Library, CallingConvention = C)]
        internal static extern IntPtr vlmx_get_last_error(int code);

        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_string(IntPtr text);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_stringlist(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_file_props(IntPtr file);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_repo_props(IntPtr repo);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_share_info(IntPtr shareInfo);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_file_propslist(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_repo_propslist(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_checkoutinfo_list(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_history_itemlist(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_changelist_list(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_labellist(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_branchlist(IntPtr array, int count);
    }
}
