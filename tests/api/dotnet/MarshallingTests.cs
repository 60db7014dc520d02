// Texts, times and result records between the native and the managed side. The records come
// from the native helper as the library builds them and go back through the library's own
// release functions; the sanitizers of the test run catch a record released twice or not at all.
using System;
using System.Linq;
using System.Runtime.InteropServices;
using UnmanagedInterface;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class MarshallingTests
    {
        private static readonly DateTime Epoch = new DateTime(1970, 1, 1);

        [Test]
        public void TextsCrossAsUtf8BothWays()
        {
            var cases = new[] {
                new { text = "", utf8 = new byte[0] },
                new { text = "plain", utf8 = new byte[] { 0x70, 0x6C, 0x61, 0x69, 0x6E } },
                new { text = "\u00E9\u20AC", utf8 = new byte[] { 0xC3, 0xA9, 0xE2, 0x82, 0xAC } },
                // U+1F600: four bytes, not two encoded surrogates.
                new { text = "\U0001F600!", utf8 = new byte[] { 0xF0, 0x9F, 0x98, 0x80, 0x21 } },
            };
            foreach (var c in cases)
            {
                IntPtr copy = TextMarshalling.ConvertManagedStringToUTF8(c.text);
                var bytes = new byte[c.utf8.Length + 1];
                Marshal.Copy(copy, bytes, 0, bytes.Length);
                TextMarshalling.FreeUTF8(copy);
                Check.True(bytes.SequenceEqual(c.utf8.Concat(new byte[] { 0 })), "bytes of " + c.text);
                IntPtr returned = NativeSamples.sample_text(c.utf8.Concat(new byte[] { 0 }).ToArray());
                Check.Equal(c.text, RecordConversion.TakeText(returned), "text back");
            }
            Check.Equal(IntPtr.Zero, TextMarshalling.ConvertManagedStringToUTF8(null), "null text");
            Check.Equal("", RecordConversion.TakeText(IntPtr.Zero), "NULL text");
        }

        [Test]
        public void TimesAreWholeSecondsSince1970HalvesToEven()
        {
            var cases = new[] {
                new { time = Epoch.AddMilliseconds(500), seconds = 0L },
                new { time = Epoch.AddMilliseconds(1500), seconds = 2L },
                new { time = Epoch.AddMilliseconds(2500), seconds = 2L },
                new { time = Epoch.AddSeconds(-1), seconds = -1L },
                // No zone is applied to a local time.
                new { time = new DateTime(2001, 2, 3, 4, 5, 6, DateTimeKind.Local), seconds = 981173106L },
                // Past the signed 32-bit range: the native side takes 64-bit seconds.
                new { time = new DateTime(2040, 1, 1), seconds = 2208988800L },
            };
            foreach (var c in cases)
                Check.Equal(c.seconds, TimestampConversion.ConvertTimestamp((DateTime?)c.time), c.time.ToString("o"));
            Check.Throws<NullReferenceException>(() => TimestampConversion.ConvertTimestamp((DateTime?)null),
                                                 "a null date-time");
            Check.Equal(Epoch, TimestampConversion.ConvertTimestamp(0L), "0 seconds");
            Check.Equal(new DateTime(2106, 2, 7, 6, 28, 15), TimestampConversion.ConvertTimestamp(4294967295L),
                        "the library's mark for a time before 1970");
        }

        private static T[] Take<T>(string kind, Func<IntPtr, T> convert, Action<IntPtr, int> release)
        {
            int count;
            IntPtr list = NativeSamples.sample_list(kind, out count);
            Check.True(list != IntPtr.Zero, "sample " + kind);
            return RecordConversion.TakeList(list, count, convert, release);
        }

        [Test]
        public void FilesAndRepositoriesConvertFieldByField()
        {
            VLMXFile[] files = Take("VLMXFile", RecordConversion.ConvertVLMXFile,
                                    NativeMethods.vlmx_free_file_propslist);
            Check.Equal(2, files.Length, "files");
            VLMXFile f = files[0];
            Check.Equal("branch \U0001F600", f.GetBranch(), "branch");
            Check.Equal("repository", f.GetRepository(), "repository");
            Check.Equal("name", f.GetName(), "name");
            Check.Equal(7u, f.GetVersion(), "version");
            Check.Equal(Epoch.AddDays(1), f.GetLastModified(), "modified");
            Check.Equal(Epoch.AddSeconds(4294967295), f.GetLastCheckedIn(), "checked in");
            Check.Equal(1234, f.GetSize(), "size");
            Check.Equal(ExpandKeywordsType.Off, f.GetExpandKeywords(), "keywords");
            Check.Equal(FileType.UTF8Text, f.GetFileType(), "type");
            Check.Equal("", f.GetState(), "a NULL state");
            Check.True(f.IsShared(), "a flag of 2 is true");
            Check.Equal("", files[1].GetName(), "a NULL element gives the default object");

            VLMXRepo[] repos = Take("VLMXRepo", RecordConversion.ConvertVLMXRepo,
                                    NativeMethods.vlmx_free_repo_propslist);
            VLMXRepo r = repos[0];
            Check.Equal("branch", r.GetBranch(), "repo branch");
            Check.Equal("repository", r.GetRepository(), "repo path");
            Check.Equal("comment \u00E9", r.GetComment(), "repo comment");
            Check.Equal(11, r.GetTotalNumOfFiles(), "total files");
            Check.Equal(12, r.GetNumOfRemovedFiles(), "removed files");
            Check.Equal(13, r.GetTotalNumOfSubRepos(), "total sub-repositories");
            Check.Equal(14, r.GetNumOfRemovedSubRepos(), "removed sub-repositories");
        }

        [Test]
        public void BranchesAndLabelsConvertFieldByField()
        {
            VLMXBranch b = Take("VLMXBranch", RecordConversion.ConvertVLMXBranch,
                                NativeMethods.vlmx_free_branchlist)[0];
            Check.Equal("name", b.GetName(), "name");
            Check.True(b.IsMainline(), "mainline");
            Check.Equal(VLMXBranchType.Snapshot, b.GetType(), "type");
            Check.True(!b.IsActive(), "active");
            Check.True(b.IsCachedOnDemand(), "cached on demand");
            Check.True(!b.IsFrozen(), "frozen");
            Check.True(b.IsHidden(), "hidden");
            Check.True(b.IsRemoved(), "removed (flag 2)");
            Check.Equal("owner", b.GetOwner(), "owner");

            VLMXLabel l = Take("VLMXLabel", RecordConversion.ConvertVLMXLabel,
                               NativeMethods.vlmx_free_labellist)[0];
            Check.Equal("name", l.GetName(), "label name");
            Check.Equal("", l.GetBranchName(), "a NULL branch name");
            Check.Equal("description", l.GetDescription(), "description");
            Check.Equal(Epoch.AddSeconds(1700000000), l.GetCreatedTimestamp(), "created");
            Check.Equal("owner", l.GetOwner(), "label owner");
            Check.True(!l.IsHidden(), "label hidden");
            Check.True(l.IsGlobal(), "label global");
        }

        [Test]
        public void CheckoutsHistoryAndChangelistsConvertFieldByField()
        {
            CheckoutInfo c = Take("CheckoutInfo", RecordConversion.ConvertCheckoutInfo,
                                  NativeMethods.vlmx_free_checkoutinfo_list)[0];
            Check.Equal("username", c.GetUsername(), "user");
            Check.Equal(Epoch.AddMinutes(1), c.GetCheckoutTime(), "checked out");
            Check.Equal("location", c.GetLocation(), "location");
            Check.Equal("computer", c.GetComputer(), "computer");
            Check.Equal(3u, c.GetVersion(), "version");
            Check.True(c.IsExclusive(), "exclusive");
            Check.Equal("", c.GetComments(), "NULL comments");

            FileHistoryItem h = Take("FileHistoryItem", RecordConversion.ConvertFileHistoryItem,
                                     NativeMethods.vlmx_free_history_itemlist)[0];
            Check.Equal(FileAction.PromoteToBranch, h.GetFileAction(), "action");
            Check.Equal("actionBranch", h.GetActionBranch(), "action branch");
            Check.Equal(4u, h.GetActionVersion(), "action version");
            Check.Equal("username", h.GetUsername(), "history user");
            Check.Equal(9u, h.GetVersion(), "history version");
            Check.Equal(Epoch.AddSeconds(-1), h.GetTimestamp(), "history time");
            Check.Equal("comment", h.GetComment(), "history comment");

            Changelist[] lists = Take("Changelist", RecordConversion.ConvertChangelist,
                                      NativeMethods.vlmx_free_changelist_list);
            Changelist cl = lists[0];
            Check.Equal("name", cl.GetName(), "changelist name");
            Check.Equal("branchName", cl.GetBranchName(), "changelist branch");
            Check.Equal(0xFFFFFFFEu, cl.GetChangelistID(), "id");
            Check.Equal(Epoch.AddMinutes(2), cl.GetTimestamp(), "changelist time");
            Check.Equal("", cl.GetUsername(), "NULL user");
            Check.Equal("computer", cl.GetComputer(), "changelist computer");
            Check.Equal(2, cl.GetFiles().Length, "files");
            ChangelistFile file = cl.GetFiles()[0];
            Check.Equal("repository", file.GetRepository(), "file repository");
            Check.Equal("name", file.GetName(), "file name");
            Check.Equal(5u, file.GetVersion(), "file version");
            Check.Equal("Check In", file.GetAction(), "file action");
            Check.Equal("", file.GetComment(), "file comment");
            Check.Equal("", cl.GetFiles()[1].GetName(), "a file not built");
            Check.Equal(0, lists[1].GetFiles().Length, "a changelist not built");
        }

        [Test]
        public void StringListsAndShareInfoConvertWithTheirTexts()
        {
            int count;
            string[] texts = RecordConversion.TakeStringList(NativeSamples.sample_list("string", out count), count);
            Check.True(texts.SequenceEqual(new[] { "", "second \u20AC" }), "texts: " + string.Join("|", texts));

            // Caller-owned: the library fills it and its release takes the texts; a failed
            // call gives the default object without reading the record.
            ShareInfo info;
            using (var record = new CallerRecord(typeof(UnmanagedInterface.ShareInfo)))
            {
                Check.Equal(Marshal.SizeOf(typeof(UnmanagedInterface.ShareInfo)),
                            Marshal.ReadInt32(record.Pointer), "size field");
                NativeSamples.sample_share_info(record.Pointer);
                ShareInfo failed = record.Take(1, RecordConversion.ConvertShareInfo,
                                               NativeMethods.vlmx_free_share_info);
                Check.Equal("", failed.GetBaseShare(), "after a failure");
                info = record.Take(0, RecordConversion.ConvertShareInfo, NativeMethods.vlmx_free_share_info);
            }
            Check.True(!info.IsBaseShare(), "not the base");
            Check.Equal("/base/file", info.GetBaseShare(), "base");
            Check.True(info.GetSharedFiles().SequenceEqual(new[] { "/one/file", "" }), "shared files");
        }

        [Test]
        public void AListIsReleasedOnceWhenAConversionThrows()
        {
            int releases = 0;
            int count;
            IntPtr list = NativeSamples.sample_list("VLMXBranch", out count);
            Check.Throws<InvalidOperationException>(() => RecordConversion.TakeList<VLMXBranch>(
                list, count, record => { throw new InvalidOperationException(); },
                (array, n) => { ++releases; NativeMethods.vlmx_free_branchlist(array, n); }), "conversion");
            Check.Equal(1, releases, "releases");
        }
    }
}
