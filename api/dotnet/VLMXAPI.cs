using System;
using UnmanagedInterface;

namespace Orvanta.DivariveDAZ.API
{
    // The operations of the library. Each copies the context and the arguments to the native
    // side, calls the exported function of the same name, converts what it returned, releases
    // every native copy and result, and copies the context back. Codes and last-error texts
    // are those of the exported functions; nothing is checked twice here.
    public class VLMXAPI
    {
        public VLMXAPI() {}

        // Connects and logs in; a null context reference receives a new context first. On
        // success the context's cookie holds the session.
        public static VLMXResult Connect(string host, uint port, string username, string password,
                                         ref VLMXContext context)
        {
            if (context == null) context = new VLMXContext();
            using (var call = new NativeCall(context))
            {
                int code = NativeMethods.vlmx_connect(call.Text(host), port, call.Text(username),
                                                      call.Text(password), call.Context);
                return call.Finish(code);
            }
        }

        // Logs off and closes the connection; the context's cookie becomes -1.
        public static void Disconnect(VLMXContext context)
        {
            using (var call = new NativeCall(context))
            {
                NativeMethods.vlmx_disconnect(call.Context);
                call.Finish(0);
            }
        }

        // The message of a result with the detail of the last call; "" when there is none.
        public static string GetLastError(VLMXResult lastError)
        {
            return RecordConversion.TakeText(NativeMethods.vlmx_get_last_error(lastError.GetErrorCode()));
        }
    }
}
