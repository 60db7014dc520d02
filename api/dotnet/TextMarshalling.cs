using System;
using System.Runtime.InteropServices;
using System.Text;

namespace Orvanta.DivariveDAZ.API
{
    // Texts cross as NUL-terminated UTF-8 both ways (characters outside the BMP as their four
    // bytes, not as two surrogates).
    internal static class TextMarshalling
    {
        // A new UTF-8 copy in unmanaged memory, or NULL for null; release it with FreeUTF8.
        internal static IntPtr ConvertManagedStringToUTF8(string text)
        {
            if (text == null) return IntPtr.Zero;
            byte[] bytes = Encoding.UTF8.GetBytes(text);
            try
            {
                IntPtr copy = Marshal.AllocHGlobal(bytes.Length + 1);
                Marshal.Copy(bytes, 0, copy, bytes.Length);
                Marshal.WriteByte(copy, bytes.Length, 0);
                return copy;
            }
            finally
            {
                // The text may be a password: leave no copy of its bytes behind.
                Array.Clear(bytes, 0, bytes.Length);
            }
        }

        // Overwrites a copy of ConvertManagedStringToUTF8 and releases it.
        internal static void FreeUTF8(IntPtr copy)
        {
            if (copy == IntPtr.Zero) return;
            for (int k = 0; Marshal.ReadByte(copy, k) != 0; ++k) Marshal.WriteByte(copy, k, 0);
            Marshal.FreeHGlobal(copy);
        }

        // NULL gives "".
        internal static string ConvertUTF8ToManagedString(IntPtr text)
        {
            if (text == IntPtr.Zero) return "";
            int length = 0;
            while (Marshal.ReadByte(text, length) != 0) ++length;
            byte[] bytes = new byte[length];
            Marshal.Copy(text, bytes, 0, length);
            return Encoding.UTF8.GetString(bytes);
        }
    }
}
