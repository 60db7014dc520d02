// Every family of operations walked end to end through the managed library against the
// stand-in: what a call stores, the next one reads back.
using System;
using System.IO;
using System.Linq;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class OperationsTests : StandInSession
    {
        private static readonly DateTime Past2038 = new DateTime(2040, 6, 1, 12, 0, 0);

        [Test]
        public void GetsCheckOutAndCheckInRoundTrip()
        {
            string got = Local("got");
            uint version = 0;
            Ok(VLMXAPI.GetFile(context, "Main/src", "a.c", got, TimestampType.CurrentDate, ref version,
                               false), "get");
            Check.Equal(1u, version, "the version got is written back");
            Check.Equal("int a = 1;\n", File.ReadAllText(Path.Combine(got, "a.c")), "content");
            Check.True(Output().Contains("\r\n"), "the command output reached the delegate: " + Output());

            version = 0;
            Ok(VLMXAPI.GetFile(context, "Main/src", WideName, got, TimestampType.CurrentDate, ref version,
                               true), "get of a name outside the BMP");
            Check.Equal(WideText, File.ReadAllText(Path.Combine(got, WideName)), "its content");

            string tree = Local("tree");
            Ok(VLMXAPI.GetRepo(context, "Main/src", tree, true, TimestampType.CurrentDate, false), "get repo");
            Check.True(File.Exists(Path.Combine(tree, "a.c")) && File.Exists(Path.Combine(tree, "sub", "c.c")),
                       "the repository and its subrepository");

            string work = Local("work");
            var checkout = new CheckoutOptions();
            checkout.SetExclusive(true);
            Ok(VLMXAPI.Checkout(context, "Main/src", "a.c", work, "fix \U0001F41B", checkout, 0), "check out");
            string file = Path.Combine(work, "a.c");
            File.WriteAllText(file, "int a = 22;\n");
            File.SetLastWriteTimeUtc(file, DateTime.UtcNow.AddHours(-1));
            var checkin = new CheckinOptions();
            checkin.SetKeepCheckedOut(false);
            Ok(VLMXAPI.Checkin(context, "Main/src", file, "two", checkin, 0), "check in");

            version = 0;
            string again = Local("again");
            Ok(VLMXAPI.GetFile(context, "Main/src", "a.c", again, TimestampType.CurrentDate, ref version,
                               false), "get the new version");
            Check.Equal(2u, version, "the check-in made version 2");
            Check.Equal("int a = 22;\n", File.ReadAllText(Path.Combine(again, "a.c")), "its content");

            // A label on version 2 names it; a time past 2038 names the newest version.
            Ok(VLMXAPI.CreateLabel(context, "REL\u00E9", "", false, false), "create a label");
            Ok(VLMXAPI.AddFileToLabel(context, "Main/src", "a.c", "REL\u00E9", "", 2), "label version 2");
            string byLabel = Local("by-label");
            version = 0;
            Ok(VLMXAPI.GetFileByLabel(context, "Main/src", "a.c", byLabel, TimestampType.CurrentDate,
                                      "REL\u00E9", ref version, false), "get by label");
            Check.Equal("int a = 22;\n", File.ReadAllText(Path.Combine(byLabel, "a.c")), "labelled content");
            string byTime = Local("by-time");
            version = 0;
            Ok(VLMXAPI.GetFileByTimestamp(context, "Main/src", "a.c", byTime, Past2038,
                                          TimestampType.CurrentDate, ref version, false), "get by time");
            Check.Equal(2u, version, "the newest version at a time past 2038");
            Ok(VLMXAPI.GetRepoByTimestamp(context, "Main/src", Local("tree-time"), Past2038, false,
                                          TimestampType.CurrentDate, false, false), "get repo by time");
            Check.True(File.Exists(Path.Combine(Local("tree-time"), "a.c")), "the repository at that time");
            Ok(VLMXAPI.GetRepoByLabel(context, "Main/src", Local("tree-label"), TimestampType.CurrentDate,
                                      "REL\u00E9", false, false), "get repo by label");
            Check.Equal("int a = 22;\n", File.ReadAllText(Path.Combine(Local("tree-label"), "a.c")),
                        "the labelled file of the repository");

            Ok(VLMXAPI.Checkout(context, "Main/src", "a.c", work, "", null, 0), "check out again");
            Ok(VLMXAPI.UndoCheckout(context, "Main/src", "a.c"), "undo check-out");
            VLMXResult twice = VLMXAPI.UndoCheckout(context, "Main/src", "a.c");
            Check.True(twice.GetErrorCode() > 0, "a file not checked out: " + twice.GetErrorCode());
            Check.True(VLMXAPI.GetLastError(twice).Contains("a.c"), VLMXAPI.GetLastError(twice));
        }

        [Test]
        public void LabelsAreMadeFoundRenamedAndDeleted()
        {
            const string name = "REL\U0001F600";
            Ok(VLMXAPI.CreateLabel(context, name, "first \u00E9t\u00E9", false, false), "create");
            Ok(VLMXAPI.AddFileToLabel(context, "Main/src", "a.c", name, "", 1), "label a file");
            Ok(VLMXAPI.AddRepoToLabel(context, "Main/app", name, "", false), "label a repository");
            VLMXLabel[] labels = null;
            Ok(VLMXAPI.GetLabels(context, false, null, false, ref labels), "labels");
            VLMXLabel label = labels.Single(l => l.GetName() == name);
            Check.Equal("first \u00E9t\u00E9", label.GetDescription(), "description");
            Check.Equal("ann", label.GetOwner(), "owner");
            VLMXFile[] files = null;
            Ok(VLMXAPI.SearchFilesByLabel(context, name, ref files), "search by label");
            Check.True(files.Any(f => f.GetName() == "a.c"), "the labelled file: " +
                       string.Join(",", files.Select(f => f.GetName())));

            Ok(VLMXAPI.RemoveFileFromLabel(context, "Main/src", "a.c", name, ""), "unlabel a file");
            Ok(VLMXAPI.RemoveRepoFromLabel(context, "Main/app", name, "", false), "unlabel a repository");
            Ok(VLMXAPI.RenameLabel(context, name, "REL2"), "rename");
            Ok(VLMXAPI.GetLabels(context, false, null, false, ref labels), "labels after the rename");
            Check.True(labels.Any(l => l.GetName() == "REL2") && labels.All(l => l.GetName() != name),
                       "the new name only");
            Ok(VLMXAPI.DeleteLabel(context, "REL2"), "delete");
            VLMXResult gone = VLMXAPI.DeleteLabel(context, "REL2");
            Check.True(gone.GetErrorCode() > 0, "a deleted label: " + gone.GetErrorCode());
            Check.True(VLMXAPI.GetLastError(gone).Contains("label was not found"), VLMXAPI.GetLastError(gone));
        }
    }
}
