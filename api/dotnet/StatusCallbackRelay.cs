using System;
using System.Runtime.ExceptionServices;
using System.Runtime.InteropServices;

namespace Orvanta.DivariveDAZ.API
{
    // Carries the command output of one call from the native status callback to the caller's
    // delegate. The native side holds a handle of the relay as its callbackData for the whole
    // call, so neither the relay nor the delegate can be collected while it may call back.
    //
    // An exception of the delegate must not unwind through the native frames of the running
    // command (they hold the session lock): it is kept, the rest of the output of that call
    // is dropped, and the call frame throws it again once the native call has returned.
    internal sealed class StatusCallbackRelay
    {
        // Static, so the entry the native side calls lives as long as the library.
        private static readonly UnmanagedInterface.VLMXStatusCallback EntryDelegate = Receive;
        internal static readonly IntPtr Entry = Marshal.GetFunctionPointerForDelegate(EntryDelegate);

        private readonly VLMXAPIStatusCallbackDelegate target;
        private ExceptionDispatchInfo failure;

        internal StatusCallbackRelay(VLMXAPIStatusCallbackDelegate target)
        {
            this.target = target;
        }

        // Throws what the delegate threw during the call, if it threw.
        internal void RethrowFailure()
        {
            if (failure != null) failure.Throw();
        }

        private static void Receive(IntPtr text, IntPtr callbackData)
        {
            if (callbackData == IntPtr.Zero) return;
            StatusCallbackRelay relay = null;
            try
            {
                relay = (StatusCallbackRelay)GCHandle.FromIntPtr(callbackData).Target;
                if (relay.failure != null) return;
                relay.target(TextMarshalling.ConvertUTF8ToManagedString(text));
            }
            catch (Exception e)
            {
                if (relay != null) relay.failure = ExceptionDispatchInfo.Capture(e);
            }
        }
    }
}
