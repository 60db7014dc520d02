// A session of user ann on a stand-in server seeded with the files of Main/src and Main/app,
// with the context on the mainline Main, a scratch directory and the command output the
// status delegate received.
using System;
using System.Collections.Generic;
using System.IO;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class StandInSession : IDisposable
    {
        // A file name and a text with characters outside the BMP.
        protected const string WideName = "n\u00E4me\U0001F600.txt";
        protected const string WideText = "gr\u00FC\u00DF \U0001F333\n";
        protected const string Password = "pw-ann";

        internal readonly TestServerProcess server = new TestServerProcess(
            new Dictionary<string, string> {
                { "Main/src/a.c", "int a = 1;\n" },
                { "Main/src/" + WideName, WideText },
                { "Main/src/sub/c.c", "int c;\n" },
                { "Main/app/main.c", "int main;\n" },
            },
            "ann:" + Password);
        protected readonly string dir =
            Path.Combine(Path.GetTempPath(), "vlmx-dotnet-" + Guid.NewGuid().ToString("N"));
        protected readonly List<string> output = new List<string>();
        protected VLMXContext context;

        public StandInSession()
        {
            Directory.CreateDirectory(dir);
            Ok(VLMXAPI.Connect("127.0.0.1", server.Port, "ann", Password, ref context), "connect");
            context.SetMainline("Main");
            context.SetBranch("Main");
            context.SetStatusCallbackDelegate(output.Add);
        }

        public virtual void Dispose()
        {
            try
            {
                if (context.cookie != -1) VLMXAPI.Disconnect(context);
                context.Dispose();
                server.Dispose();
            }
            finally
            {
                Directory.Delete(dir, true);
            }
        }

        protected static void Ok(VLMXResult result, string what)
        {
            Check.Equal(0, result.GetErrorCode(), what + ": " + VLMXAPI.GetLastError(result));
        }

        protected string Local(string name)
        {
            return Path.Combine(dir, name);
        }

        protected string Output()
        {
            return string.Join("", output);
        }
    }
}
