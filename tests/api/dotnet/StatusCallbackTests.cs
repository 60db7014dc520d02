// The status delegate behind the native status callback, called as a running command calls it.
using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.InteropServices;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class StatusCallbackTests
    {
        // UTF-8 chunks as the library hands them over: CR LF line ends, one outside the BMP.
        private static readonly byte[][] Chunks = {
            new byte[] { 0x6F, 0x6E, 0x65, 0x0D, 0x0A },
            new byte[] { 0xF0, 0x9F, 0x98, 0x80, 0x0D, 0x0A },
            new byte[] { 0x74, 0x68, 0x72, 0x65, 0x65 },
        };
        private static readonly string[] Texts = { "one\r\n", "\U0001F600\r\n", "three" };

        // Runs the native reporter inside a call frame of the context; answers its call count.
        private static int Report(VLMXContext context)
        {
            var chunks = Chunks.Select(c => {
                IntPtr p = Marshal.AllocHGlobal(c.Length + 1);
                Marshal.Copy(c, 0, p, c.Length);
                Marshal.WriteByte(p, c.Length, 0);
                return p;
            }).ToArray();
            try
            {
                using (var call = new NativeCall(context))
                {
                    int calls = ReportChunks(call.Context, chunks);
                    call.Finish(0);
                    return calls;
                }
            }
            finally
            {
                foreach (IntPtr p in chunks) Marshal.FreeHGlobal(p);
            }
        }

        [DllImport("vlmx-dotnet-samples", EntryPoint = "sample_report", CallingConvention = CallingConvention.Cdecl)]
        private static extern int ReportChunks(IntPtr context, IntPtr[] chunks, int count);

        private static int ReportChunks(IntPtr context, IntPtr[] chunks)
        {
            return ReportChunks(context, chunks, chunks.Length);
        }

        [Test]
        public void EachChunkReachesTheDelegateAsUtf16()
        {
            var received = new List<string>();
            var context = new VLMXContext();
            context.SetStatusCallbackDelegate(received.Add);
            Check.Equal(3, Report(context), "calls");
            Check.True(received.SequenceEqual(Texts), "received: " + string.Join("|", received));
            context.Dispose();
        }

        [Test]
        public void WithoutADelegateNothingIsCalled()
        {
            Check.Equal(0, Report(new VLMXContext()), "calls without a delegate");
            using (var call = new NativeCall(null))
                Check.Equal(IntPtr.Zero, call.Context, "a null context reaches the library as NULL");
        }

        // The delegate drops the context's hold on itself and forces a collection: the rest of
        // the call's output must still reach it.
        [Test]
        public void TheDelegateLivesForTheWholeCall()
        {
            var received = new List<string>();
            var context = new VLMXContext();
            context.SetStatusCallbackDelegate(text => {
                received.Add(text);
                context.SetStatusCallbackDelegate(null);
                GC.Collect();
                GC.WaitForPendingFinalizers();
            });
            Check.Equal(3, Report(context), "calls");
            Check.True(received.SequenceEqual(Texts), "received: " + string.Join("|", received));
            Check.Equal(0, Report(context), "the next call has no delegate");
            context.Dispose();
        }

        // The exception must not unwind through the native frames: the native side finishes,
        // the output after the failure is dropped, and the caller gets the exception afterwards.
        [Test]
        public void ADelegateThatThrowsFailsAfterTheNativeCallReturned()
        {
            var received = new List<string>();
            var context = new VLMXContext();
            context.SetStatusCallbackDelegate(text => {
                received.Add(text);
                throw new InvalidOperationException("from the delegate");
            });
            int finished = NativeSamples.sample_reports_finished();
            var e = Check.Throws<InvalidOperationException>(() => Report(context), "report");
            Check.Equal("from the delegate", e.Message, "the delegate's own exception");
            Check.Equal(finished + 1, NativeSamples.sample_reports_finished(), "the native side finished");
            Check.Equal(1, received.Count, "output after the failure is dropped");
            context.Dispose();
        }
    }
}
