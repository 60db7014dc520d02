// A text holding U+0000 in any string argument: no C text can carry it whole, and the part
// before it names something else ("a.c\0.bak" would be a.c). Every operation refuses it before
// anything is called, with the library's -100 and a detail naming the argument.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class NulTextTests : StandInSession
    {
        private sealed class TextCase
        {
            internal string Operation;
            internal string[] Parameters;
            internal string[] Values;
            internal Func<VLMXContext, string[], VLMXResult> Call;
        }

        // texts: "parameter=value|..." in the order of the operation's string parameters; the
        // call takes them in that order. The values are ones the operation would act on.
        private static TextCase T(string operation, string texts, Func<VLMXContext, string[], VLMXResult> call)
        {
            string[][] pairs = texts.Split('|').Select(p => p.Split(new[] { '=' }, 2)).ToArray();
            return new TextCase { Operation = operation, Parameters = pairs.Select(p => p[0]).ToArray(),
                                  Values = pairs.Select(p => p[1]).ToArray(), Call = call };
        }

        private List<TextCase> Cases()
        {
            string o = Local("o");
            string f = Path.Combine(o, "a.c");
            var now = TimestampType.CurrentDate;
            var cases = new List<TextCase> {
                T("Connect", "host=127.0.0.1|username=ann|password=" + Password,
                  (x, a) => VLMXAPI.Connect(a[0], server.Port, a[1], a[2], ref x)),
                T("GetFile", "repository=Main/src|filename=a.c|localPath=" + o,
                  (x, a) => { uint v = 0; return VLMXAPI.GetFile(x, a[0], a[1], a[2], now, ref v, false); }),
                T("GetFileByTimestamp", "repository=Main/src|filename=a.c|localPath=" + o,
                  (x, a) => { uint v = 0; return VLMXAPI.GetFileByTimestamp(x, a[0], a[1], a[2], DateTime.Now, now, ref v, false); }),
                T("GetFileByLabel", "repository=Main/src|filename=a.c|localPath=" + o + "|label=L",
                  (x, a) => { uint v = 0; return VLMXAPI.GetFileByLabel(x, a[0], a[1], a[2], now, a[3], ref v, false); }),
                T("GetRepo", "repository=Main/src|localDir=" + o,
                  (x, a) => VLMXAPI.GetRepo(x, a[0], a[1], false, now, false)),
                T("GetRepoByTimestamp", "repository=Main/src|localDir=" + o,
                  (x, a) => VLMXAPI.GetRepoByTimestamp(x, a[0], a[1], DateTime.Now, false, now, false, false)),
                T("GetRepoByLabel", "repository=Main/src|localDir=" + o + "|label=L",
                  (x, a) => VLMXAPI.GetRepoByLabel(x, a[0], a[1], now, a[2], false, false)),
                T("Checkout", "repository=Main/src|filename=a.c|localPath=" + o + "|comment=c",
                  (x, a) => VLMXAPI.Checkout(x, a[0], a[1], a[2], a[3], null, 0)),
                T("Checkin", "repository=Main/src|localFile=" + f + "|comment=c",
                  (x, a) => VLMXAPI.Checkin(x, a[0], a[1], a[2], null, 0)),
                T("UndoCheckout", "repository=Main/src|filename=a.c",
                  (x, a) => VLMXAPI.UndoCheckout(x, a[0], a[1])),
                T("AddFile", "repository=Main/src|localfile=" + f + "|comment=c",
                  (x, a) => VLMXAPI.AddFile(x, a[0], a[1], a[2], null, 0)),
                T("AddDirectory", "repository=Main/src|localDirectory=" + o + "|comment=c",
                  (x, a) => VLMXAPI.AddDirectory(x, a[0], a[1], a[2], true, 0)),
                T("CreateChangelist", "changeListName=cl",
                  (x, a) => { uint id = 0; return VLMXAPI.CreateChangelist(x, a[0], ref id); }),
                T("GetCommittedChangelistsForUser", "user=ann",
                  (x, a) => { Changelist[] l = null; return VLMXAPI.GetCommittedChangelistsForUser(x, a[0], 0, ref l); }),
                T("GetPendingChangelistsForUser", "user=ann",
                  (x, a) => { Changelist[] l = null; return VLMXAPI.GetPendingChangelistsForUser(x, a[0], ref l); }),
                T("CreateRepo", "parentRepository=Main|newRepository=r|comment=c",
                  (x, a) => VLMXAPI.CreateRepo(x, a[0], a[1], a[2], 0)),
                T("RenameFile", "repository=Main/src|oldFilename=a.c|newFilename=b.c|comment=c",
                  (x, a) => VLMXAPI.RenameFile(x, a[0], a[1], a[2], a[3], 0)),
                T("RenameRepo", "oldRepository=Main/src|newRepository=s|comment=c",
                  (x, a) => VLMXAPI.RenameRepo(x, a[0], a[1], a[2], 0)),
                T("DeleteFile", "repository=Main/src|filename=a.c|comment=c",
                  (x, a) => VLMXAPI.DeleteFile(x, a[0], a[1], a[2], true, 0)),
                T("DeleteRepo", "repository=Main/src|comment=c",
                  (x, a) => VLMXAPI.DeleteRepo(x, a[0], a[1], true, true, 0)),
                T("RestoreFile", "repository=Main/src|filename=a.c|comment=c",
                  (x, a) => VLMXAPI.RestoreFile(x, a[0], a[1], a[2])),
                T("RestoreRepo", "repository=Main/src|comment=c",
                  (x, a) => VLMXAPI.RestoreRepo(x, a[0], a[1], true)),
                T("CreateLabel", "labelName=L|labelDescription=d",
                  (x, a) => VLMXAPI.CreateLabel(x, a[0], a[1], false, false)),
                T("RenameLabel", "oldLabelName=L|newLabelName=M",
                  (x, a) => VLMXAPI.RenameLabel(x, a[0], a[1])),
                T("DeleteLabel", "labelName=L", (x, a) => VLMXAPI.DeleteLabel(x, a[0])),
                T("AddFileToLabel", "repository=Main/src|filename=a.c|labelName=L|comment=c",
                  (x, a) => VLMXAPI.AddFileToLabel(x, a[0], a[1], a[2], a[3], 1)),
                T("AddRepoToLabel", "repository=Main/src|labelName=L|comment=c",
                  (x, a) => VLMXAPI.AddRepoToLabel(x, a[0], a[1], a[2], true)),
                T("RemoveFileFromLabel", "repository=Main/src|filename=a.c|labelName=L|comment=c",
                  (x, a) => VLMXAPI.RemoveFileFromLabel(x, a[0], a[1], a[2], a[3])),
                T("RemoveRepoFromLabel", "repository=Main/src|labelName=L|comment=c",
                  (x, a) => VLMXAPI.RemoveRepoFromLabel(x, a[0], a[1], a[2], true)),
                T("GetLabels", "owner=ann",
                  (x, a) => { VLMXLabel[] l = null; return VLMXAPI.GetLabels(x, false, a[0], false, ref l); }),
                T("FileHistory", "repository=Main/src|filename=a.c",
                  (x, a) => { FileHistoryItem[] l = null; return VLMXAPI.FileHistory(x, a[0], a[1], false, false, FileAction.AllActions, ref l); }),
                T("FileHistoryByDaterange", "repository=Main/src|filename=a.c",
                  (x, a) => { FileHistoryItem[] l = null; return VLMXAPI.FileHistoryByDaterange(x, a[0], a[1], false, false, FileAction.AllActions, new DateTime(1971, 1, 1), DateTime.Now, ref l); }),
                T("FileHistoryByVersion", "repository=Main/src|filename=a.c",
                  (x, a) => { FileHistoryItem[] l = null; return VLMXAPI.FileHistoryByVersion(x, a[0], a[1], false, false, FileAction.AllActions, 1, -1, ref l); }),
                T("FileProperties", "repository=Main/src|file=a.c",
                  (x, a) => { VLMXFile r = null; return VLMXAPI.FileProperties(x, a[0], a[1], ref r); }),
                T("RepoProperties", "repository=Main/src",
                  (x, a) => { VLMXRepo r = null; return VLMXAPI.RepoProperties(x, a[0], ref r); }),
                T("FileShareInfo", "repository=Main/src|file=a.c",
                  (x, a) => { ShareInfo r = null; return VLMXAPI.FileShareInfo(x, a[0], a[1], ref r); }),
                T("FileCheckoutInfo", "repository=Main/src|file=a.c",
                  (x, a) => { CheckoutInfo[] l = null; return VLMXAPI.FileCheckoutInfo(x, a[0], a[1], ref l); }),
                T("ListFilesInRepo", "repository=Main/src",
                  (x, a) => { VLMXFile[] l = null; return VLMXAPI.ListFilesInRepo(x, a[0], ref l); }),
                T("ListSubRepos", "repository=Main/src",
                  (x, a) => { VLMXRepo[] l = null; return VLMXAPI.ListSubRepos(x, a[0], ref l); }),
                T("SearchFilesByName", "filename=a.c",
                  (x, a) => { VLMXFile[] l = null; return VLMXAPI.SearchFilesByName(x, a[0], ref l); }),
                T("SearchFilesByRegex", "filename=a",
                  (x, a) => { VLMXFile[] l = null; return VLMXAPI.SearchFilesByRegex(x, a[0], ref l); }),
                T("SearchFilesByCheckoutUser", "username=ann",
                  (x, a) => { VLMXFile[] l = null; return VLMXAPI.SearchFilesByCheckoutUser(x, a[0], ref l); }),
                T("SearchFilesByLabel", "label=L",
                  (x, a) => { VLMXFile[] l = null; return VLMXAPI.SearchFilesByLabel(x, a[0], ref l); }),
                T("CreateBranch", "repository=Main|newBranch=B|comment=c",
                  (x, a) => VLMXAPI.CreateBranch(x, a[0], a[1], a[2], VLMXBranchType.Workspace, false)),
                T("CreateBranchFromTimestamp", "repository=Main|newBranch=B|comment=c",
                  (x, a) => VLMXAPI.CreateBranchFromTimestamp(x, a[0], a[1], DateTime.Now, false, a[2], VLMXBranchType.Workspace, false)),
                T("CreateBranchFromLabel", "repository=Main|newBranch=B|labelName=L|comment=c",
                  (x, a) => VLMXAPI.CreateBranchFromLabel(x, a[0], a[1], a[2], false, a[3], VLMXBranchType.Workspace, false)),
                T("RenameBranch", "newBranch=B|comment=c", (x, a) => VLMXAPI.RenameBranch(x, a[0], a[1])),
                T("RemoveBranch", "comment=c|username=ann", (x, a) => VLMXAPI.RemoveBranch(x, a[0], true, a[1])),
                T("RestoreBranch", "comment=c|username=ann", (x, a) => VLMXAPI.RestoreBranch(x, a[0], a[1])),
                T("PromoteBranch", "label=L|comment=c",
                  (x, a) => VLMXAPI.PromoteBranch(x, a[0], a[1], false, false)),
                T("PromoteFile", "repository=Main/src|filename=a.c|label=L|comment=c",
                  (x, a) => VLMXAPI.PromoteFile(x, a[0], a[1], a[2], a[3], false, false)),
                T("PromoteRepository", "repository=Main/src|label=L|comment=c",
                  (x, a) => VLMXAPI.PromoteRepository(x, a[0], a[1], a[2], true, false, false)),
                T("RebaseBranch", "comment=c|labelToApply=L",
                  (x, a) => VLMXAPI.RebaseBranch(x, a[0], a[1], false, false)),
                T("RebaseBranchFromTimestamp", "comment=c|labelToApply=L",
                  (x, a) => VLMXAPI.RebaseBranchFromTimestamp(x, DateTime.Now, a[0], a[1], false, false)),
                T("RebaseBranchFromLabel", "label=L|comment=c|labelToApply=M",
                  (x, a) => VLMXAPI.RebaseBranchFromLabel(x, a[0], a[1], a[2], false, false)),
                T("RebaseBranchFromSnapshot", "snapshotBranch=S|comment=c|labelToApply=L",
                  (x, a) => VLMXAPI.RebaseBranchFromSnapshot(x, a[0], a[1], a[2], false, false)),
                T("RebaseFile", "repository=Main/src|filename=a.c|comment=c|labelToApply=L",
                  (x, a) => VLMXAPI.RebaseFile(x, a[0], a[1], a[2], false, false, a[3])),
                T("RebaseFileFromTimestamp", "repository=Main/src|filename=a.c|comment=c|labelToApply=L",
                  (x, a) => VLMXAPI.RebaseFileFromTimestamp(x, a[0], a[1], DateTime.Now, a[2], false, false, a[3])),
                T("RebaseFileFromLabel", "repository=Main/src|filename=a.c|label=L|comment=c|labelToApply=M",
                  (x, a) => VLMXAPI.RebaseFileFromLabel(x, a[0], a[1], a[2], a[3], false, false, a[4])),
                T("RebaseFileFromSnapshot", "repository=Main/src|filename=a.c|snapshotBranch=S|comment=c|labelToApply=L",
                  (x, a) => VLMXAPI.RebaseFileFromSnapshot(x, a[0], a[1], a[2], a[3], false, false, a[4])),
                T("ShareFile", "repository=Main/src|filename=a.c|destRepository=Main/app|comment=c",
                  (x, a) => VLMXAPI.ShareFile(x, a[0], a[1], a[2], a[3])),
                T("ShareRepository", "repository=Main/src|destRepository=Main/app|comment=c",
                  (x, a) => VLMXAPI.ShareRepository(x, a[0], a[1], a[2], true)),
                T("BreakShare", "repository=Main/src|filename=a.c|comment=c",
                  (x, a) => VLMXAPI.BreakShare(x, a[0], a[1], a[2])),
                T("BreakShareByRepo", "repository=Main/src|comment=c",
                  (x, a) => VLMXAPI.BreakShareByRepo(x, a[0], a[1], true)),
                T("RollbackFile", "repository=Main/src|filename=a.c|comment=c",
                  (x, a) => VLMXAPI.RollbackFile(x, a[0], a[1], a[2], 1)),
                T("AddUser", "username=bob|password=pw|firstName=B|lastName=O|middleInitials=M|company=C|" +
                             "emailAddress=b@example.org|phoneNumber=1|address=A|notes=N",
                  (x, a) => VLMXAPI.AddUser(x, a[0], a[1], a[2], a[3], a[4], a[5], EmailType.Internet, a[6], a[7], a[8], a[9])),
                T("RetrieveUser", "username=bob", (x, a) => VLMXAPI.RetrieveUser(x, a[0])),
            };
            return cases;
        }

        private static string Refused(string what)
        {
            return "Invalid parameter. : [" + what + " not valid: it holds U+0000.]";
        }

        // A call before gives the library a detail of its own, which the refusal must not be
        // read with.
        private static void CheckRefused(Func<VLMXResult> call, string what, string where)
        {
            VLMXResult earlier = VLMXAPI.DeleteLabel(null, "L");
            Check.Equal("Context not intialized.", VLMXAPI.GetLastError(earlier), where + ": a call before");
            VLMXResult result = call();
            Check.Equal(-100, result.GetErrorCode(), where);
            Check.Equal(Refused(what), VLMXAPI.GetLastError(result), where);
        }

        [Test]
        public void EveryStringArgumentOfEveryOperationRefusesU0000BeforeTheCall()
        {
            Directory.CreateDirectory(Local("o"));
            File.WriteAllText(Path.Combine(Local("o"), "a.c"), "int local;\n");
            int cookie = context.cookie;
            foreach (TextCase c in Cases())
            {
                for (int k = 0; k < c.Parameters.Length; ++k)
                {
                    string[] texts = (string[])c.Values.Clone();
                    // The part before U+0000 is a text the operation would act on.
                    texts[k] = texts[k] + "\0.bak";
                    string where = c.Operation + " " + c.Parameters[k];
                    CheckRefused(() => c.Call(context, texts), c.Parameters[k] + " parameter", where);
                    Check.Equal(cookie, context.cookie, where + ": the context keeps its session");
                }
            }

            // The texts of the options and the context's names.
            var add = new AddOptions();
            add.SetFileType(FileType.Text);
            add.SetState("s\0x");
            CheckRefused(() => VLMXAPI.AddFile(context, "Main/src", Path.Combine(Local("o"), "a.c"), "", add, 0),
                         "State in options", "add options' state");
            add.SetState(null);
            add.SetLabel("L\0x");
            CheckRefused(() => VLMXAPI.AddFile(context, "Main/src", Path.Combine(Local("o"), "a.c"), "", add, 0),
                         "Label in options", "add options' label");
            var checkin = new CheckinOptions();
            checkin.SetLabel("L\0x");
            CheckRefused(() => VLMXAPI.Checkin(context, "Main/src", Path.Combine(Local("o"), "a.c"), "", checkin, 0),
                         "Label in options", "check-in options' label");
            context.SetMainline("Main\0x");
            CheckRefused(() => { string[] m = null; return VLMXAPI.GetMainlines(context, ref m); },
                         "Mainline in context", "the context's mainline");
            Check.Equal("Main\0x", context.GetMainline(), "a refused call leaves the context as it was");
            context.SetMainline("Main");
            context.SetBranch("Main/src\0x");
            CheckRefused(() => VLMXAPI.RemoveBranch(context, "", true, null), "Branch in context",
                         "the context's branch");

            // Nothing reached the server: the files and the repository are all there.
            context.SetBranch("Main");
            VLMXFile[] files = null;
            Ok(VLMXAPI.ListFilesInRepo(context, "Main/src", ref files), "files after");
            Check.True(files.Select(x => x.GetName()).OrderBy(n => n, StringComparer.Ordinal)
                           .SequenceEqual(new[] { "a.c", WideName }),
                       "every file is there: " + string.Join(",", files.Select(x => x.GetName())));
            Check.Equal("int local;\n", File.ReadAllText(Path.Combine(Local("o"), "a.c")),
                        "nothing was got over the local file");

            // Disconnect reads only the cookie: a name that cannot cross does not keep the session.
            context.SetBranch("Main\0x");
            VLMXAPI.Disconnect(context);
            Check.Equal(-1, context.cookie, "disconnected");
            Check.Equal("Main\0x", context.GetBranch(), "the names stay as they were");
        }

        // Without a context the library's own refusal comes first, as it does for any argument.
        [Test]
        public void ANullContextIsRefusedFirst()
        {
            VLMXResult result = VLMXAPI.DeleteFile(null, "Main/src", "a.c\0.bak", "", true, 0);
            Check.Equal(-101, result.GetErrorCode(), VLMXAPI.GetLastError(result));
            Check.Equal("Context not intialized.", VLMXAPI.GetLastError(result), "the library's text");
        }

        // The table names every string parameter of every operation, so a new one cannot go
        // unchecked.
        [Test]
        public void TheTableCoversEveryStringParameter()
        {
            var covered = Cases().ToDictionary(c => c.Operation, c => string.Join(",", c.Parameters));
            foreach (MethodInfo method in typeof(VLMXAPI).GetMethods(BindingFlags.Public | BindingFlags.Static))
            {
                string texts = string.Join(",", method.GetParameters()
                    .Where(p => p.ParameterType == typeof(string)).Select(p => p.Name));
                if (texts.Length == 0) continue;
                string listed;
                Check.True(covered.TryGetValue(method.Name, out listed), method.Name + " is in the table");
                Check.Equal(texts, listed, method.Name + "'s string parameters");
            }
        }
    }
}
