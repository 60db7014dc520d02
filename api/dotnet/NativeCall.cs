using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace Orvanta.DivariveDAZ.API
{
    // The native side of one operation: the caller's context copied into unmanaged memory, the
    // UTF-8 copies of the arguments, and the relay of the status delegate. Finish copies the
    // context back; Dispose releases every copy, also when the call did not happen. A text
    // holding U+0000 (the context's names too) throws TextRefusal before the call is made.
    internal sealed class NativeCall : IDisposable
    {
        private readonly VLMXContext managed;
        private readonly bool names;
        private readonly List<IntPtr> texts = new List<IntPtr>();
        private readonly List<IntPtr> records = new List<IntPtr>();
        private IntPtr context;
        private StatusCallbackRelay relay;
        private GCHandle relayHandle;

        // A null or disposed managed context gives a NULL native one, which the exported
        // functions refuse with their own code and text before they send anything; nothing is
        // copied back into it. Without names (for a function that reads only the cookie) the
        // context's names neither cross nor come back.
        internal NativeCall(VLMXContext managed, bool names = true)
        {
            TextRefusal.Forget();
            if (managed == null || managed.IsDisposed) return;
            this.managed = managed;
            this.names = names;
            try
            {
                CopyContext(managed);
            }
            catch
            {
                Dispose();
                throw;
            }
        }

        // The native context to hand to the exported function.
        internal IntPtr Context { get { return context; } }

        // A UTF-8 copy of an argument that lives until the call is disposed; parameter is its
        // name, which a refusal gives.
        internal IntPtr Text(string text, string parameter)
        {
            return Copy(text, parameter + " parameter");
        }

        // The same for a text field of an options record.
        internal IntPtr OptionText(string text, string field)
        {
            return Copy(text, field + " in options");
        }

        private IntPtr Copy(string text, string what)
        {
            if (TextRefusal.Holds(text))
            {
                // Without a context the library refuses the call before it reads any text, as
                // it refuses a missing context first: nothing of this one crosses.
                if (managed == null) return IntPtr.Zero;
                throw new TextRefusal(what);
            }
            IntPtr copy = TextMarshalling.ConvertManagedStringToUTF8(text);
            if (copy != IntPtr.Zero) texts.Add(copy);
            return copy;
        }

        // A native copy of an options record with its size field set, released with the call.
        internal IntPtr Record<T>(T value) where T : struct
        {
            int size = Marshal.SizeOf(typeof(T));
            IntPtr record = Marshal.AllocHGlobal(size);
            records.Add(record);
            Marshal.StructureToPtr(value, record, false);
            // Every record begins with its size (u32).
            Marshal.WriteInt32(record, 0, size);
            return record;
        }

        // After the exported function returned: the context back to the caller, the native
        // copies released, and the delegate's exception, if it threw, thrown again.
        internal VLMXResult Finish(int code)
        {
            if (managed != null) CopyContext(managed, context);
            StatusCallbackRelay called = relay;
            Dispose();
            if (called != null) called.RethrowFailure();
            return new VLMXResult(code);
        }

        public void Dispose()
        {
            // Wiped and freed: a password is one of these texts.
            foreach (IntPtr text in texts) TextMarshalling.FreeUTF8(text);
            texts.Clear();
            foreach (IntPtr record in records) Marshal.FreeHGlobal(record);
            records.Clear();
            if (context != IntPtr.Zero)
            {
                Marshal.FreeHGlobal(context);
                context = IntPtr.Zero;
            }
            if (relayHandle.IsAllocated) relayHandle.Free();
            relay = null;
        }

        private void CopyContext(VLMXContext from)
        {
            var native = new UnmanagedInterface.VLMXContext();
            native.size = (uint)Marshal.SizeOf(typeof(UnmanagedInterface.VLMXContext));
            native.cookie = from.cookie;
            if (names)
            {
                native.branch = Copy(from.GetBranch(), "Branch in context");
                native.mainline = Copy(from.GetMainline(), "Mainline in context");
            }
            VLMXAPIStatusCallbackDelegate statusCallback = from.GetStatusCallbackDelegate();
            if (statusCallback != null)
            {
                relay = new StatusCallbackRelay(statusCallback);
                relayHandle = GCHandle.Alloc(relay);
                native.statusCallback = StatusCallbackRelay.Entry;
                native.callbackData = GCHandle.ToIntPtr(relayHandle);
            }
            context = Marshal.AllocHGlobal((int)native.size);
            Marshal.StructureToPtr(native, context, false);
        }

        // The names read back are the copies this call made (the library leaves them); the
        // copies themselves are released with the other texts.
        private void CopyContext(VLMXContext to, IntPtr from)
        {
            var native = (UnmanagedInterface.VLMXContext)Marshal.PtrToStructure(
                from, typeof(UnmanagedInterface.VLMXContext));
            to.cookie = native.cookie;
            if (!names) return;
            to.SetBranch(TextMarshalling.ConvertUTF8ToManagedString(native.branch));
            to.SetMainline(TextMarshalling.ConvertUTF8ToManagedString(native.mainline));
        }
    }
}
