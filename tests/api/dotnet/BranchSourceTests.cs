// The operations that take their versions from somewhere named (a label, a moment, a snapshot
// branch, the newest of the parent, the child branch), the repository shares and the recursive
// add, each run to success through the managed library with what it did read back from the
// stand-in.
using System;
using System.IO;
using System.Linq;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class BranchSourceTests : StandInSession
    {
        private int fetches;

        // A new version of the file in the context's branch with the text as its content.
        private void CheckIn(string repository, string file, string text)
        {
            string work = Local("work-" + context.GetBranch() + "-" + repository.Replace('/', '-'));
            Ok(VLMXAPI.Checkout(context, repository, file, work, "", null, 0), "check out " + file);
            string local = Path.Combine(work, file);
            File.WriteAllText(local, text);
            File.SetLastWriteTimeUtc(local, DateTime.UtcNow.AddHours(-1));
            Ok(VLMXAPI.Checkin(context, repository, local, "", null, 0), "check in " + text.Trim());
        }

        // The file's newest version in the branch, as "version: content".
        private string Held(string branch, string repository, string file)
        {
            string kept = context.GetBranch();
            context.SetBranch(branch);
            try
            {
                string got = Local("got-" + ++fetches);
                uint version = 0;
                Ok(VLMXAPI.GetFile(context, repository, file, got, TimestampType.CurrentDate, ref version, false),
                   "get " + file + " of " + branch);
                return version + ": " + File.ReadAllText(Path.Combine(got, file));
            }
            finally
            {
                context.SetBranch(kept);
            }
        }

        private DateTime CheckedIn(string repository, string file)
        {
            VLMXFile props = null;
            Ok(VLMXAPI.FileProperties(context, repository, file, ref props), "properties of " + file);
            return props.GetLastCheckedIn().Value;
        }

        private void Branch(string name, VLMXBranchType type)
        {
            Ok(VLMXAPI.CreateBranch(context, "Main", name, "", type, false), "branch " + name);
        }

        [Test]
        public void BranchesAndRebasesTakeTheVersionsTheirSourceNames()
        {
            // Main/src/a.c: version 1 as seeded, 2 labelled R2, 3 at a moment between 3 and 4,
            // 4 labelled R4 and caught in the snapshot branch, 5 the newest. The branches dev
            // and dev2 hold version 1.
            Branch("dev", VLMXBranchType.Workspace);
            Branch("dev2", VLMXBranchType.Workspace);
            CheckIn("Main/src", "a.c", "a2\n");
            Ok(VLMXAPI.CreateLabel(context, "R2", "", false, false), "label R2");
            Ok(VLMXAPI.AddFileToLabel(context, "Main/src", "a.c", "R2", "", 2), "R2 on version 2");
            CheckIn("Main/src", "a.c", "a3\n");
            DateTime afterThree = CheckedIn("Main/src", "a.c").AddSeconds(30);
            CheckIn("Main/src", "a.c", "a4\n");
            Ok(VLMXAPI.CreateLabel(context, "R4", "", false, false), "label R4");
            Ok(VLMXAPI.AddFileToLabel(context, "Main/src", "a.c", "R4", "", 4), "R4 on version 4");
            Ok(VLMXAPI.CreateBranchFromLabel(context, "Main", "snap", "R4", false, "", VLMXBranchType.Snapshot,
                                             false), "snapshot branch from R4");
            CheckIn("Main/src", "a.c", "a5\n");

            Ok(VLMXAPI.CreateBranchFromLabel(context, "Main", "at-R2", "R2", false, "", VLMXBranchType.Workspace,
                                             false), "branch from a label");
            Check.Equal("2: a2\n", Held("at-R2", "Main/src", "a.c"), "the labelled version");
            Ok(VLMXAPI.CreateBranchFromTimestamp(context, "Main", "at-3", afterThree, false, "",
                                                 VLMXBranchType.Workspace, false), "branch from a moment");
            Check.Equal("3: a3\n", Held("at-3", "Main/src", "a.c"), "the version of that moment");
            Check.Equal("4: a4\n", Held("snap", "Main/src", "a.c"), "the snapshot's version");

            // One file of dev, from each source in turn: each takes it further.
            context.SetBranch("dev");
            Ok(VLMXAPI.RebaseFileFromLabel(context, "Main/src", "a.c", "R2", "", false, false, null),
               "rebase the file from a label");
            Check.Equal("2: a2\n", Held("dev", "Main/src", "a.c"), "the labelled version");
            Ok(VLMXAPI.RebaseFileFromTimestamp(context, "Main/src", "a.c", afterThree, "", false, false, null),
               "rebase the file from a moment");
            Check.Equal("3: a3\n", Held("dev", "Main/src", "a.c"), "the version of that moment");
            Ok(VLMXAPI.RebaseFileFromSnapshot(context, "Main/src", "a.c", "snap", "", false, false, null),
               "rebase the file from the snapshot");
            Check.Equal("4: a4\n", Held("dev", "Main/src", "a.c"), "the snapshot's version");
            Ok(VLMXAPI.RebaseFile(context, "Main/src", "a.c", "", false, false, null), "rebase the file");
            Check.Equal("5: a5\n", Held("dev", "Main/src", "a.c"), "the parent's newest version");

            // The whole of dev2, from a label and then from the snapshot.
            context.SetBranch("dev2");
            Ok(VLMXAPI.RebaseBranchFromLabel(context, "R2", "", null, false, false), "rebase the branch from a label");
            Check.Equal("2: a2\n", Held("dev2", "Main/src", "a.c"), "the labelled version");
            Ok(VLMXAPI.RebaseBranchFromSnapshot(context, "snap", "", null, false, false),
               "rebase the branch from the snapshot");
            Check.Equal("4: a4\n", Held("dev2", "Main/src", "a.c"), "the snapshot's version");

            // dev's own changes go up to Main: one file, then a repository with its sub-repository.
            context.SetBranch("dev");
            CheckIn("Main/app", "main.c", "int main2;\n");
            CheckIn("Main/src/sub", "c.c", "int c2;\n");
            Ok(VLMXAPI.PromoteFile(context, "Main/app", "main.c", null, "", false, false), "promote the file");
            Check.Equal("2: int main2;\n", Held("Main", "Main/app", "main.c"), "the promoted file");
            Check.Equal("1: int c;\n", Held("Main", "Main/src/sub", "c.c"), "not promoted yet");
            Ok(VLMXAPI.PromoteRepository(context, "Main/src", null, "", true, false, false),
               "promote the repository");
            Check.Equal("2: int c2;\n", Held("Main", "Main/src/sub", "c.c"), "the sub-repository's file");
        }

        [Test]
        public void ARepositoryIsSharedAndItsShareBroken()
        {
            Ok(VLMXAPI.CreateRepo(context, "Main", "lib", "", 0), "create a repository");
            Ok(VLMXAPI.ShareRepository(context, "Main/src", "Main/lib", "", true), "share a repository");
            VLMXFile[] files = null;
            Ok(VLMXAPI.ListFilesInRepo(context, "Main/lib/sub", ref files), "files of the shared sub-repository");
            Check.True(files.Select(f => f.GetName()).SequenceEqual(new[] { "c.c" }), "c.c is shared along");
            CheckIn("Main/src", "a.c", "a2\n");
            Check.Equal("2: a2\n", Held("Main", "Main/lib", "a.c"), "a version through one path shows in the other");

            Ok(VLMXAPI.BreakShareByRepo(context, "Main/lib", "", true), "break the share");
            CheckIn("Main/src", "a.c", "a3\n");
            Check.Equal("2: a2\n", Held("Main", "Main/lib", "a.c"), "the broken share keeps its own file");
            Check.Equal("3: a3\n", Held("Main", "Main/src", "a.c"), "the source goes on");
        }

        [Test]
        public void ADirectoryIsAddedWithItsSubdirectories()
        {
            string tree = Local("tree");
            Directory.CreateDirectory(Path.Combine(tree, "deep", "er"));
            File.WriteAllText(Path.Combine(tree, "top.c"), "top\n");
            File.WriteAllText(Path.Combine(tree, "deep", "er", "low.c"), "low\n");
            Ok(VLMXAPI.AddDirectory(context, "Main/app", tree, "", true, 0), "add a directory");
            Check.Equal("1: top\n", Held("Main", "Main/app/tree", "top.c"), "its file");
            Check.Equal("1: low\n", Held("Main", "Main/app/tree/deep/er", "low.c"), "a file two levels down");
        }
    }
}
