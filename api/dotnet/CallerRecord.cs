using System;
using System.Runtime.InteropServices;

namespace Orvanta.DivariveDAZ.API
{
    // A record the caller owns and the library fills (the property and share-information
    // calls): a zeroed block in unmanaged memory with its size field written. Take converts it
    // after a successful call and has the library release the texts it put in; the block
    // itself is freed on Dispose.
    internal sealed class CallerRecord : IDisposable
    {
        private IntPtr block;

        internal CallerRecord(Type nativeType)
        {
            int size = Marshal.SizeOf(nativeType);
            block = Marshal.AllocHGlobal(size);
            for (int k = 0; k < size; ++k) Marshal.WriteByte(block, k, 0);
            // Every record begins with its size (u32).
            Marshal.WriteInt32(block, 0, size);
        }

        internal IntPtr Pointer { get { return block; } }

        // Code 0: the converted record, whose texts are then released; any other code: the
        // default object, and nothing is read.
        internal T Take<T>(int code, Func<IntPtr, T> convert, Action<IntPtr> release)
        {
            if (code != 0) return convert(IntPtr.Zero);
            try
            {
                return convert(block);
            }
            finally
            {
                release(block);
            }
        }

        public void Dispose()
        {
            if (block == IntPtr.Zero) return;
            Marshal.FreeHGlobal(block);
            block = IntPtr.Zero;
        }
    }
}
