using System;
using System.Runtime.InteropServices;
using UI = UnmanagedInterface;

namespace Orvanta.DivariveDAZ.API
{
    // The result records of the exported functions turned into managed objects. Each object
    // starts with its defaults; a NULL record gives the default object. The Take* helpers
    // release what they converted with its vlmx_free_* function exactly once, also when a
    // conversion throws.
    internal static class RecordConversion
    {
        // A text the library returned; "" for NULL.
        internal static string TakeText(IntPtr text)
        {
            try
            {
                return TextMarshalling.ConvertUTF8ToManagedString(text);
            }
            finally
            {
                UI.NativeMethods.vlmx_free_string(text);
            }
        }

        // An array of count records (or texts) the library returned, then its release.
        internal static T[] TakeList<T>(IntPtr array, int count, Func<IntPtr, T> convert,
                                        Action<IntPtr, int> release)
        {
            try
            {
                return ConvertArray(array, count, convert);
            }
            finally
            {
                release(array, count);
            }
        }

        internal static string[] TakeStringList(IntPtr array, int count)
        {
            return TakeList(array, count, TextMarshalling.ConvertUTF8ToManagedString,
                            UI.NativeMethods.vlmx_free_stringlist);
        }

        internal static T[] ConvertArray<T>(IntPtr array, int count, Func<IntPtr, T> convert)
        {
            if (array == IntPtr.Zero || count < 1) return new T[0];
            var result = new T[count];
            for (int k = 0; k < count; ++k)
                result[k] = convert(Marshal.ReadIntPtr(array, k * IntPtr.Size));
            return result;
        }

        private static T Read<T>(IntPtr record)
        {
            return (T)Marshal.PtrToStructure(record, typeof(T));
        }

        private static string Text(IntPtr text)
        {
            return TextMarshalling.ConvertUTF8ToManagedString(text);
        }

        private static DateTime? Time(long seconds)
        {
            return TimestampConversion.ConvertTimestamp(seconds);
        }

        internal static VLMXFile ConvertVLMXFile(IntPtr record)
        {
            var file = new VLMXFile();
            if (record == IntPtr.Zero) return file;
            var n = Read<UI.VLMXFile>(record);
            file.SetBranch(Text(n.branch));
            file.SetRepository(Text(n.repository));
            file.SetName(Text(n.name));
            file.SetVersion(n.version);
            file.SetLastModified(Time(n.lastModified));
            file.SetLastCheckedIn(Time(n.lastCheckedIn));
            file.SetSize(n.fileSize);
            file.SetExpandKeywords((ExpandKeywordsType)n.expandKeywords);
            file.SetFileType((FileType)n.fileType);
            file.SetState(Text(n.state));
            file.SetShared(n.isShared != 0);
            return file;
        }

        internal static VLMXRepo ConvertVLMXRepo(IntPtr record)
        {
            var repo = new VLMXRepo();
            if (record == IntPtr.Zero) return repo;
            var n = Read<UI.VLMXRepo>(record);
            repo.SetBranch(Text(n.branch));
            repo.SetRepository(Text(n.repository));
            repo.SetComment(Text(n.comment));
            repo.SetTotalNumOfFiles(n.totalFiles);
            repo.SetTotalNumOfSubRepos(n.totalSubRepos);
            repo.SetNumOfRemovedFiles(n.removedFiles);
            repo.SetNumOfRemovedSubRepos(n.removedSubRepos);
            return repo;
        }

        internal static ShareInfo ConvertShareInfo(IntPtr record)
        {
            var share = new ShareInfo();
            if (record == IntPtr.Zero) return share;
            var n = Read<UI.ShareInfo>(record);
            share.SetIsBaseShare(n.isBase != 0);
            share.SetBaseShare(Text(n.baseShare));
            share.SetSharedFiles(ConvertArray(n.sharedFiles, n.sharedFileCount, Text));
            return share;
        }

        internal static CheckoutInfo ConvertCheckoutInfo(IntPtr record)
        {
            var info = new CheckoutInfo();
            if (record == IntPtr.Zero) return info;
            var n = Read<UI.CheckoutInfo>(record);
            info.SetUsername(Text(n.username));
            info.SetCheckoutTime(Time(n.checkoutTime));
            info.SetLocation(Text(n.location));
            info.SetComputer(Text(n.computer));
            info.SetVersion(n.version);
            info.SetExclusive(n.exclusive != 0);
            info.SetComments(Text(n.comments));
            return info;
        }

        internal static FileHistoryItem ConvertFileHistoryItem(IntPtr record)
        {
            var item = new FileHistoryItem();
            if (record == IntPtr.Zero) return item;
            var n = Read<UI.FileHistoryItem>(record);
            item.SetFileAction((FileAction)n.action);
            item.SetActionBranch(Text(n.actionBranch));
            item.SetActionVersion(n.actionVersion);
            item.SetUsername(Text(n.username));
            item.SetVersion(n.version);
            item.SetTimestamp(Time(n.timestamp));
            item.SetComment(Text(n.comment));
            return item;
        }

        internal static VLMXLabel ConvertVLMXLabel(IntPtr record)
        {
            var label = new VLMXLabel();
            if (record == IntPtr.Zero) return label;
            var n = Read<UI.VLMXLabel>(record);
            label.SetName(Text(n.name));
            label.SetBranchName(Text(n.branchName));
            label.SetDescription(Text(n.description));
            label.SetName(Time(n.created));
            label.SetOwner(Text(n.owner));
            label.SetGlobal(n.global != 0);
            label.SetHidden(n.hidden != 0);
            return label;
        }

        internal static ChangelistFile ConvertChangelistFile(IntPtr record)
        {
            var file = new ChangelistFile();
            if (record == IntPtr.Zero) return file;
            var n = Read<UI.ChangelistFile>(record);
            file.SetRepository(Text(n.repository));
            file.SetName(Text(n.name));
            file.SetVersion(n.version);
            file.SetAction(Text(n.action));
            file.SetComment(Text(n.comment));
            return file;
        }

        internal static Changelist ConvertChangelist(IntPtr record)
        {
            var changelist = new Changelist();
            if (record == IntPtr.Zero) return changelist;
            var n = Read<UI.Changelist>(record);
            changelist.SetName(Text(n.name));
            changelist.SetBranchName(Text(n.branchName));
            changelist.SetChangeListID(n.changelistID);
            changelist.SetTimestamp(Time(n.timestamp));
            changelist.SetUsername(Text(n.username));
            changelist.SetComputer(Text(n.computer));
            changelist.SetFiles(ConvertArray(n.files, n.fileCount, ConvertChangelistFile));
            return changelist;
        }

        internal static VLMXBranch ConvertVLMXBranch(IntPtr record)
        {
            var branch = new VLMXBranch();
            if (record == IntPtr.Zero) return branch;
            var n = Read<UI.VLMXBranch>(record);
            branch.SetName(Text(n.name));
            branch.SetMainline(n.isMainline != 0);
            branch.SetType((VLMXBranchType)n.branchType);
            branch.SetActive(n.active != 0);
            branch.SetCachedOnDemand(n.cachedOnDemand != 0);
            branch.SetFrozen(n.frozen != 0);
            branch.SetHidden(n.hidden != 0);
            branch.SetRemoved(n.removed != 0);
            branch.SetOwner(Text(n.owner));
            return branch;
        }
    }
}
