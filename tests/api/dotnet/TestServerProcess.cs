// vlmx-testserver started for a test with seeded users and files; stopped and its seed removed
// on Dispose. It is stopped as its users stop it, by SIGTERM, and must then end with 0 and
// leave nothing in the temporary folder it was given.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using System.Text.RegularExpressions;

namespace Orvanta.DivariveDAZ.API.Tests
{
    internal sealed class TestServerProcess : IDisposable
    {
        private const int SigTerm = 15;
        // Long enough for a server under a sanitizer; a server that does not end by then is killed
        // and fails the test.
        private const int StopMilliseconds = 30000;

        private readonly Process server;
        // Holds the seed and the server's temporary folder.
        private readonly string root;
        private readonly string temporary;

        [DllImport("libc", SetLastError = true)]
        private static extern int kill(int pid, int signal);

        internal uint Port { get; private set; }

        // users: "name:password" lines.
        internal TestServerProcess(params string[] users) : this(new Dictionary<string, string>(), users) {}

        // files: repository paths ("Main/src/a.c", the mainline first) with their first version.
        internal TestServerProcess(IDictionary<string, string> files, params string[] users)
        {
            string program = Environment.GetEnvironmentVariable("VLMX_TESTSERVER");
            Check.True(!string.IsNullOrEmpty(program), "VLMX_TESTSERVER names the stand-in server");
            root = Path.Combine(Path.GetTempPath(), "vlmx-dotnet-server-" + Guid.NewGuid().ToString("N"));
            string seed = Path.Combine(root, "seed");
            temporary = Path.Combine(root, "tmp");
            Directory.CreateDirectory(seed);
            Directory.CreateDirectory(temporary);
            File.WriteAllText(Path.Combine(seed, "users"), string.Join("\n", users) + "\n",
                              new UTF8Encoding(false));
            foreach (KeyValuePair<string, string> file in files)
            {
                string path = Path.Combine(seed, "repository", file.Key);
                Directory.CreateDirectory(Path.GetDirectoryName(path));
                File.WriteAllText(path, file.Value, new UTF8Encoding(false));
            }
            var start = new ProcessStartInfo(program, "--port 0 --seed " + seed);
            start.UseShellExecute = false;
            start.RedirectStandardOutput = true;
            // The server carries its own sanitizer runtime.
            start.EnvironmentVariables.Remove("LD_PRELOAD");
            start.EnvironmentVariables["TMPDIR"] = temporary;
            server = Process.Start(start);
            string line = server.StandardOutput.ReadLine();
            Match listening = Regex.Match(line ?? "", @"^vlmx-testserver listening on 127\.0\.0\.1:(\d+)$");
            if (!listening.Success)
            {
                Dispose();
                throw new CheckFailed("the stand-in server did not start: " + line);
            }
            Port = uint.Parse(listening.Groups[1].Value);
        }

        // Throws CheckFailed when the server did not end cleanly; the seed goes in any case.
        public void Dispose()
        {
            string fault = null;
            try
            {
                if (!server.HasExited) kill(server.Id, SigTerm);
                if (!server.WaitForExit(StopMilliseconds))
                {
                    fault = "the stand-in server did not end on SIGTERM";
                    server.Kill();
                    server.WaitForExit();
                }
                else if (server.ExitCode != 0)
                {
                    fault = "the stand-in server ended with " + server.ExitCode;
                }
                else if (Directory.GetFileSystemEntries(temporary).Length != 0)
                {
                    fault = "the stand-in server left " +
                            string.Join(" ", Directory.GetFileSystemEntries(temporary));
                }
            }
            finally
            {
                Directory.Delete(root, true);
            }
            if (fault != null) throw new CheckFailed(fault);
        }
    }
}
