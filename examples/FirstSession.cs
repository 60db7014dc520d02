// A first program on the managed library: connects, lists the files of a repository, gets one
// of them into a fresh directory and shows the version it got, then disconnects.
//
//   mcs -r:/usr/local/lib/mono/vlmx/vlmxapi2010.dll FirstSession.cs
//   VLMX_PASSWORD=secret MONO_PATH=/usr/local/lib/mono/vlmx mono FirstSession.exe \
//       HOST PORT USER MAINLINE REPOSITORY FILE
//
// The password comes from the environment, so that it never shows in a process list. Every call
// returns a VLMXResult; IsOk() tells success, and VLMXAPI.GetLastError gives the library's text
// of a failure. The program exits with 0 when every step succeeded.
using System;
using System.IO;
using Orvanta.DivariveDAZ.API;

public static class FirstSession
{
    // True when the call failed; then prints the step and the library's text for it.
    private static bool Failed(VLMXResult result, string step)
    {
        if (result.IsOk()) return false;
        Console.WriteLine(step + " failed: " + result.GetErrorCode() + " " + VLMXAPI.GetLastError(result));
        return true;
    }

    // Lists the repository's files, then gets one of them and shows what arrived.
    private static bool ListAndGet(VLMXContext context, string repository, string file)
    {
        VLMXFile[] files = null;
        if (Failed(VLMXAPI.ListFilesInRepo(context, repository, ref files), "ListFilesInRepo")) return false;
        Console.WriteLine("files in " + repository + ":");
        foreach (VLMXFile f in files)
        {
            Console.WriteLine("  " + f.GetName() + ", version " + f.GetVersion() + ", " + f.GetSize() + " bytes");
        }

        string directory = Path.Combine(Path.GetTempPath(), "first-session-" + Guid.NewGuid().ToString("N"));
        Directory.CreateDirectory(directory);
        string local = Path.Combine(directory, file);
        try
        {
            // Version 0 asks for the newest; the file keeps its check-in time.
            uint version = 0;
            VLMXResult got = VLMXAPI.GetFile(context, repository, file, directory,
                                             TimestampType.CheckinDate, ref version, false);
            if (Failed(got, "GetFile")) return false;
            if (!File.Exists(local))
            {
                Console.WriteLine("GetFile succeeded but " + local + " is not there");
                return false;
            }
            Console.WriteLine("got " + file + " version " + version + ", " + new FileInfo(local).Length + " bytes");
            return true;
        }
        finally
        {
            Directory.Delete(directory, true);
        }
    }

    public static int Main(string[] args)
    {
        if (args.Length != 6)
        {
            Console.Error.WriteLine("usage: VLMX_PASSWORD=... mono FirstSession.exe HOST PORT USER MAINLINE REPOSITORY FILE");
            return 2;
        }
        string password = Environment.GetEnvironmentVariable("VLMX_PASSWORD") ?? "";
        // The session works on the mainline's own branch.
        VLMXContext context = new VLMXContext(args[3], args[3]);
        if (Failed(VLMXAPI.Connect(args[0], uint.Parse(args[1]), args[2], password, ref context), "Connect")) return 1;
        Console.WriteLine("connected to " + args[0] + ":" + args[1] + " as " + args[2]);
        try
        {
            return ListAndGet(context, args[4], args[5]) ? 0 : 1;
        }
        finally
        {
            VLMXAPI.Disconnect(context);
            Console.WriteLine("disconnected");
        }
    }
}
