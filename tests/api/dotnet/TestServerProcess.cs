// vlmx-testserver started for a test with seeded users and files; stopped and its seed removed
// on Dispose.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Text;
using System.Text.RegularExpressions;

namespace Orvanta.DivariveDAZ.API.Tests
{
    internal sealed class TestServerProcess : IDisposable
    {
        private readonly Process server;
        private readonly string seed;

        internal uint Port { get; private set; }

        // users: "name:password" lines.
        internal TestServerProcess(params string[] users) : this(new Dictionary<string, string>(), users) {}

        // files: repository paths ("Main/src/a.c", the mainline first) with their first version.
        internal TestServerProcess(IDictionary<string, string> files, params string[] users)
        {
            string program = Environment.GetEnvironmentVariable("VLMX_TESTSERVER");
            Check.True(!string.IsNullOrEmpty(program), "VLMX_TESTSERVER names the stand-in server");
            seed = Path.Combine(Path.GetTempPath(), "vlmx-dotnet-seed-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(seed);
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

        public void Dispose()
        {
            try
            {
                if (!server.HasExited) server.Kill();
                server.WaitForExit();
            }
            finally
            {
                Directory.Delete(seed, true);
            }
        }
    }
}
