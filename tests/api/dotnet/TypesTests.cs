// Defaults and accessors of the public types where they are not plain field reads.
using System;
using System.Reflection;
using System.Runtime.InteropServices;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class TypesTests
    {
        private static readonly DateTime? Unset = new DateTime(1, 1, 1, 0, 0, 0);

        [Test]
        public void NewObjectsHoldTheirDefaults()
        {
            Check.Equal(VLMXBranchType.Baseline, new VLMXBranch().GetType(), "branch type");
            Check.Equal(0, new ShareInfo().GetNumOfShareFiles(), "shared files");
            Check.Equal(0, new Changelist().GetFiles().Length, "changelist files");
            Check.Equal("", new VLMXFile().GetState(), "file state");
            Check.Equal("", new VLMXContext().GetMainline(), "context mainline");
            Check.Equal(0, new VLMXContext().cookie, "context cookie");
            Check.Equal(Unset, new VLMXFile().GetLastModified(), "file time");
            Check.Equal(Unset, new VLMXLabel().GetCreatedTimestamp(), "label time");
            Check.Equal(FileType.AutoDetect, new AddOptions().GetFileType(), "add file type");
            Check.Equal(TimestampType.CurrentDate, new CheckoutOptions().GetTimestampType(), "checkout");
            var context = new VLMXContext("Main", "Work");
            Check.Equal("Main", context.GetMainline(), "mainline");
            Check.Equal("Work", context.GetBranch(), "branch");
        }

        [Test]
        public void LabelSetNameWithADateSetsTheCreationTimeOnly()
        {
            var label = new VLMXLabel();
            label.SetName("release");
            label.SetName(new DateTime(2020, 5, 6));
            Check.Equal("release", label.GetName(), "name");
            Check.Equal(new DateTime(2020, 5, 6), label.GetCreatedTimestamp(), "created");
        }

        [Test]
        public void ResultPredicatesAnswerTheirCodes()
        {
            var cases = new[] {
                new { code = 0, ok = true, invalid = false, promote = false, rebase = false, cookie = false },
                new { code = -100, ok = false, invalid = true, promote = false, rebase = false, cookie = false },
                new { code = -102, ok = false, invalid = false, promote = true, rebase = false, cookie = false },
                new { code = -103, ok = false, invalid = false, promote = false, rebase = true, cookie = false },
                new { code = -104, ok = false, invalid = false, promote = false, rebase = false, cookie = true },
                new { code = 1, ok = false, invalid = false, promote = false, rebase = false, cookie = false },
            };
            foreach (var c in cases)
            {
                var result = new VLMXResult(c.code);
                string what = "code " + c.code;
                Check.Equal(c.code, result.GetErrorCode(), what);
                Check.Equal(c.ok, result.IsOk(), what + " IsOk");
                Check.Equal(c.invalid, result.InvalidParameter(), what + " InvalidParameter");
                Check.Equal(c.promote, result.IsPromoteError(), what + " IsPromoteError");
                Check.Equal(c.rebase, result.IsRebaseError(), what + " IsRebaseError");
                Check.Equal(c.cookie, result.IsCookieMismatch(), what + " IsCookieMismatch");
            }
            Check.True(new VLMXResult().IsOk(), "a result without a code is ok");
        }

        // The names stand for the codes that cross the interface unchanged.
        [Test]
        public void EnumerationNamesMatchTheCodesOfTheRecords()
        {
            Check.Equal(1, (int)ExpandKeywordsType.Off, "keyword expansion off");
            Check.Equal(2, (int)ExpandKeywordsType.On, "keyword expansion on");
            Check.Equal(0, (int)FileType.UnknownType, "unknown file type");
            Check.Equal(1, (int)FileType.AutoDetect, "automatic detection");
            Check.Equal(7, (int)FileType.Symlink, "symlink");
            Check.True(!Enum.IsDefined(typeof(FileAction), 7), "no file action 7");
            Check.Equal(8, (int)FileAction.Label, "label action");
            Check.Equal(32, (int)FileAction.UnLabel, "unlabel action");
            Check.Equal(3, (int)VLMXBranchType.Mainline, "mainline branch type");
            Check.Equal(2, (int)EmailType.MAPI, "MAPI mail");
        }

        [Test]
        public void ContextReleasesItsDelegateHandle()
        {
            FieldInfo handleField = typeof(VLMXContext).GetField(
                "m_GCHandle", BindingFlags.NonPublic | BindingFlags.Instance);
            var context = new VLMXContext();
            context.SetStatusCallbackDelegate(text => {});
            VLMXAPIStatusCallbackDelegate second = text => {};
            context.SetStatusCallbackDelegate(second);
            var held = (GCHandle)handleField.GetValue(context);
            Check.True(held.IsAllocated && held.Target == (object)second, "the second is held");
            context.Dispose();
            Check.True(!((GCHandle)handleField.GetValue(context)).IsAllocated, "released by Dispose");
            context.Dispose();
        }
    }
}
