// A C# program on the installed assembly alone: connects to the server named by VLMX_HOST and
// VLMX_PORT as VLMX_USER (password in VLMX_PASSWORD), is refused a second session with its
// text, and disconnects. The assembly finds libvlmx.so through its installed .config.
using System;
using Orvanta.DivariveDAZ.API;

public static class InstalledDotnet
{
    private static void Expect(bool ok, string what)
    {
        Console.WriteLine((ok ? "ok   " : "FAIL ") + what);
        if (!ok) Environment.Exit(1);
    }

    public static int Main()
    {
        string host = Environment.GetEnvironmentVariable("VLMX_HOST");
        uint port = uint.Parse(Environment.GetEnvironmentVariable("VLMX_PORT"));
        string user = Environment.GetEnvironmentVariable("VLMX_USER");
        string password = Environment.GetEnvironmentVariable("VLMX_PASSWORD");
        Version version = typeof(VLMXAPI).Assembly.GetName().Version;
        Expect(version.ToString() == "0.1.0.0", "the assembly's version: " + version);
        VLMXContext context = new VLMXContext(Environment.GetEnvironmentVariable("VLMX_MAINLINE"), null);
        VLMXResult connected = VLMXAPI.Connect(host, port, user, password, ref context);
        Expect(connected.IsOk(), "connect: " + connected.GetErrorCode() + " " + VLMXAPI.GetLastError(connected));
        VLMXContext second = null;
        VLMXResult again = VLMXAPI.Connect(host, port, user, password, ref second);
        Expect(again.GetErrorCode() == -107, "a second connect is refused: " + VLMXAPI.GetLastError(again));
        VLMXAPI.Disconnect(context);
        Expect(context.cookie == -1, "disconnect");
        return 0;
    }
}
