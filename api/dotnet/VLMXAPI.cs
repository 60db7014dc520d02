using System;
using UnmanagedInterface;
using UI = UnmanagedInterface;

namespace Orvanta.DivariveDAZ.API
{
    // The operations of the library. Each copies the context and the arguments to the native
    // side, calls the exported function of the same name, converts what it returned, releases
    // every native copy and result, and copies the context back. Codes and last-error texts
    // are those of the exported functions; nothing is checked twice here. The one check of its
    // own is for what no C text can carry: a text holding U+0000 is refused before the call
    // (TextRefusal), as the library refuses an argument it cannot take.
    public class VLMXAPI
    {
        public VLMXAPI() {}

        // Connects and logs in; a null context reference receives a new context first. On
        // success the context's cookie holds the session.
        public static VLMXResult Connect(string host, uint port, string username, string password,
                                         ref VLMXContext context)
        {
            if (context == null) context = new VLMXContext();
            return Run(context, c => NativeMethods.vlmx_connect(
                c.Text(host, nameof(host)), port, c.Text(username, nameof(username)),
                c.Text(password, nameof(password)), c.Context));
        }

        // Logs off and closes the connection; the context's cookie becomes -1. The library reads
        // only the cookie, so the context's names stay here and a name that could not cross
        // never keeps a session open.
        public static void Disconnect(VLMXContext context)
        {
            using (var call = new NativeCall(context, false))
            {
                NativeMethods.vlmx_disconnect(call.Context);
                call.Finish(0);
            }
        }

        // The message of a result with the detail of the last call; "" when there is none.
        public static string GetLastError(VLMXResult lastError)
        {
            string text = RecordConversion.TakeText(
                NativeMethods.vlmx_get_last_error(lastError.GetErrorCode()));
            string refusal = TextRefusal.Last;
            if (refusal == null) return text;
            // The last call was refused here, so the library's detail is an earlier call's. The
            // library gives its detail alone for code 0, which has no text of its own
            // (" : [detail]"): the code's own text is what stands before it, and the refusal
            // takes the detail's place, as the library would put it.
            string stale = RecordConversion.TakeText(NativeMethods.vlmx_get_last_error(0));
            if (stale.Length > 0 && text.EndsWith(stale, StringComparison.Ordinal))
                text = text.Substring(0, text.Length - stale.Length);
            return refusal == text ? text : text + " : [" + refusal + "]";
        }

        // ---- Gets

        // version: in, the version to get (0: the newest); out, the version the library left.
        public static VLMXResult GetFile(VLMXContext context, string repository, string filename,
                                         string localPath, TimestampType type, ref uint version,
                                         bool makeWriteable)
        {
            uint v = version;
            try
            {
                return Run(context, c => NativeMethods.vlmx_get_file(
                    c.Context, c.Text(repository, nameof(repository)),
                    c.Text(filename, nameof(filename)), c.Text(localPath, nameof(localPath)),
                    (int)type, ref v, Flag(makeWriteable)));
            }
            finally
            {
                version = v;
            }
        }

        public static VLMXResult GetFileByTimestamp(VLMXContext context, string repository,
                                                    string filename, string localPath,
                                                    DateTime? timestamp, TimestampType type,
                                                    ref uint version, bool makeWriteable)
        {
            long seconds = TimestampConversion.ConvertTimestamp(timestamp);
            uint v = version;
            try
            {
                return Run(context, c => NativeMethods.vlmx_get_file_by_timestamp(
                    c.Context, c.Text(repository, nameof(repository)),
                    c.Text(filename, nameof(filename)), c.Text(localPath, nameof(localPath)),
                    seconds, (int)type, ref v, Flag(makeWriteable)));
            }
            finally
            {
                version = v;
            }
        }

        public static VLMXResult GetFileByLabel(VLMXContext context, string repository,
                                                string filename, string localPath,
                                                TimestampType type, string label, ref uint version,
                                                bool makeWriteable)
        {
            uint v = version;
            try
            {
                return Run(context, c => NativeMethods.vlmx_get_file_by_label(
                    c.Context, c.Text(repository, nameof(repository)),
                    c.Text(filename, nameof(filename)), c.Text(localPath, nameof(localPath)),
                    (int)type, c.Text(label, nameof(label)), ref v, Flag(makeWriteable)));
            }
            finally
            {
                version = v;
            }
        }

        public static VLMXResult GetRepo(VLMXContext context, string repository, string localDir,
                                         bool recursive, TimestampType type, bool makeWriteable)
        {
            return Run(context, c => NativeMethods.vlmx_get_repo(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(localDir, nameof(localDir)), Flag(recursive), (int)type,
                Flag(makeWriteable)));
        }

        public static VLMXResult GetRepoByTimestamp(VLMXContext context, string repository,
                                                    string localDir, DateTime? timestamp,
                                                    bool recursive, TimestampType type,
                                                    bool makeWriteable, bool includeRemovedFiles)
        {
            long seconds = TimestampConversion.ConvertTimestamp(timestamp);
            return Run(context, c => NativeMethods.vlmx_get_repo_by_timestamp(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(localDir, nameof(localDir)), seconds, Flag(recursive), (int)type,
                Flag(makeWriteable), Flag(includeRemovedFiles)));
        }

        public static VLMXResult GetRepoByLabel(VLMXContext context, string repository,
                                                string localDir, TimestampType type, string label,
                                                bool recursive, bool makeWriteable)
        {
            return Run(context, c => NativeMethods.vlmx_get_repo_by_label(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(localDir, nameof(localDir)), (int)type, c.Text(label, nameof(label)),
                Flag(recursive), Flag(makeWriteable)));
        }

        // ---- Check-out and check-in; null options give NULL (the library's defaults).

        public static VLMXResult Checkout(VLMXContext context, string repository, string filename,
                                          string localPath, string comment, CheckoutOptions opts,
                                          uint changeListID)
        {
            return Run(context, c => NativeMethods.vlmx_checkout(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(localPath, nameof(localPath)),
                c.Text(comment, nameof(comment)), ConvertCheckoutOpts(c, opts), changeListID));
        }

        public static VLMXResult Checkin(VLMXContext context, string repository, string localFile,
                                         string comment, CheckinOptions opts, uint changeListID)
        {
            return Run(context, c => NativeMethods.vlmx_checkin(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(localFile, nameof(localFile)), c.Text(comment, nameof(comment)),
                ConvertCheckinOpts(c, opts), changeListID));
        }

        public static VLMXResult UndoCheckout(VLMXContext context, string repository,
                                              string filename)
        {
            return Run(context, c => NativeMethods.vlmx_undo_checkout(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename))));
        }

        // ---- Adding files

        public static VLMXResult AddFile(VLMXContext context, string repository, string localfile,
                                         string comment, AddOptions opts, uint changeListID)
        {
            return Run(context, c => NativeMethods.vlmx_add_file(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(localfile, nameof(localfile)), c.Text(comment, nameof(comment)),
                ConvertAddOpts(c, opts), changeListID));
        }

        public static VLMXResult AddDirectory(VLMXContext context, string repository,
                                              string localDirectory, string comment,
                                              bool recursive, uint changeListID)
        {
            return Run(context, c => NativeMethods.vlmx_add_directory(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(localDirectory, nameof(localDirectory)), c.Text(comment, nameof(comment)),
                Flag(recursive), changeListID));
        }

        // ---- Changelists

        // changeListID: the id the library left (0 when it set none).
        public static VLMXResult CreateChangelist(VLMXContext context, string changeListName,
                                                  ref uint changeListID)
        {
            uint id = 0;
            try
            {
                return Run(context, c => NativeMethods.vlmx_create_changelist(
                    c.Context, c.Text(changeListName, nameof(changeListName)), ref id));
            }
            finally
            {
                changeListID = id;
            }
        }

        public static VLMXResult CommitChangelist(VLMXContext context, uint changeListID)
        {
            return Run(context, c => NativeMethods.vlmx_commit_changelist(c.Context, changeListID));
        }

        public static VLMXResult GetCommittedChangelists(VLMXContext context, uint pageNum,
                                                         ref Changelist[] changelistArray)
        {
            VLMXResult result;
            changelistArray = Changelists(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_get_committed_changelists(
                    c.Context, pageNum, out a, out n));
            return result;
        }

        public static VLMXResult GetCommittedChangelistsForUser(VLMXContext context, string user,
                                                                uint pageNum,
                                                                ref Changelist[] changelistArray)
        {
            VLMXResult result;
            changelistArray = Changelists(context, out result,
                (NativeCall c, out IntPtr a, out int n) =>
                    NativeMethods.vlmx_get_committed_changelists_for_user(
                        c.Context, c.Text(user, nameof(user)), pageNum, out a, out n));
            return result;
        }

        public static VLMXResult GetPendingChangelists(VLMXContext context,
                                                       ref Changelist[] changelistArray)
        {
            VLMXResult result;
            changelistArray = Changelists(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_get_pending_changelists(
                    c.Context, out a, out n));
            return result;
        }

        public static VLMXResult GetPendingChangelistsForUser(VLMXContext context, string user,
                                                              ref Changelist[] changelistArray)
        {
            VLMXResult result;
            changelistArray = Changelists(context, out result,
                (NativeCall c, out IntPtr a, out int n) =>
                    NativeMethods.vlmx_get_pending_changelists_for_user(
                        c.Context, c.Text(user, nameof(user)), out a, out n));
            return result;
        }

        // ---- Repository and file structure

        public static VLMXResult CreateRepo(VLMXContext context, string parentRepository,
                                            string newRepository, string comment,
                                            uint changeListId)
        {
            return Run(context, c => NativeMethods.vlmx_create_repo(
                c.Context, c.Text(parentRepository, nameof(parentRepository)),
                c.Text(newRepository, nameof(newRepository)), c.Text(comment, nameof(comment)),
                changeListId));
        }

        public static VLMXResult RenameFile(VLMXContext context, string repository,
                                            string oldFilename, string newFilename,
                                            string comment, uint changeListID)
        {
            return Run(context, c => NativeMethods.vlmx_rename_file(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(oldFilename, nameof(oldFilename)), c.Text(newFilename, nameof(newFilename)),
                c.Text(comment, nameof(comment)), changeListID));
        }

        public static VLMXResult RenameRepo(VLMXContext context, string oldRepository,
                                            string newRepository, string comment,
                                            uint changeListID)
        {
            return Run(context, c => NativeMethods.vlmx_rename_repo(
                c.Context, c.Text(oldRepository, nameof(oldRepository)),
                c.Text(newRepository, nameof(newRepository)), c.Text(comment, nameof(comment)),
                changeListID));
        }

        public static VLMXResult DeleteFile(VLMXContext context, string repository,
                                            string filename, string comment, bool permanent,
                                            uint changeListID)
        {
            return Run(context, c => NativeMethods.vlmx_delete_file(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(comment, nameof(comment)),
                Flag(permanent), changeListID));
        }

        public static VLMXResult DeleteRepo(VLMXContext context, string repository, string comment,
                                            bool permanent, bool recursive, uint changeListID)
        {
            return Run(context, c => NativeMethods.vlmx_delete_repo(
                c.Context, c.Text(repository, nameof(repository)), c.Text(comment, nameof(comment)),
                Flag(permanent), Flag(recursive), changeListID));
        }

        public static VLMXResult RestoreFile(VLMXContext context, string repository,
                                             string filename, string comment)
        {
            return Run(context, c => NativeMethods.vlmx_restore_file(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(comment, nameof(comment))));
        }

        public static VLMXResult RestoreRepo(VLMXContext context, string repository, string comment,
                                             bool recursive)
        {
            return Run(context, c => NativeMethods.vlmx_restore_repo(
                c.Context, c.Text(repository, nameof(repository)), c.Text(comment, nameof(comment)),
                Flag(recursive)));
        }

        // ---- Labels

        public static VLMXResult CreateLabel(VLMXContext context, string labelName,
                                             string labelDescription, bool global, bool hidden)
        {
            return Run(context, c => NativeMethods.vlmx_create_label(
                c.Context, c.Text(labelName, nameof(labelName)),
                c.Text(labelDescription, nameof(labelDescription)), Flag(global), Flag(hidden)));
        }

        public static VLMXResult RenameLabel(VLMXContext context, string oldLabelName,
                                             string newLabelName)
        {
            return Run(context, c => NativeMethods.vlmx_rename_label(
                c.Context, c.Text(oldLabelName, nameof(oldLabelName)),
                c.Text(newLabelName, nameof(newLabelName))));
        }

        public static VLMXResult DeleteLabel(VLMXContext context, string labelName)
        {
            return Run(context, c => NativeMethods.vlmx_delete_label(
                c.Context, c.Text(labelName, nameof(labelName))));
        }

        public static VLMXResult AddFileToLabel(VLMXContext context, string repository,
                                                string filename, string labelName, string comment,
                                                uint version)
        {
            return Run(context, c => NativeMethods.vlmx_add_file_to_label(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(labelName, nameof(labelName)),
                c.Text(comment, nameof(comment)), version));
        }

        public static VLMXResult AddRepoToLabel(VLMXContext context, string repository,
                                                string labelName, string comment, bool recursive)
        {
            return Run(context, c => NativeMethods.vlmx_add_repo_to_label(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(labelName, nameof(labelName)), c.Text(comment, nameof(comment)),
                Flag(recursive)));
        }

        public static VLMXResult RemoveFileFromLabel(VLMXContext context, string repository,
                                                     string filename, string labelName,
                                                     string comment)
        {
            return Run(context, c => NativeMethods.vlmx_remove_file_from_label(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(labelName, nameof(labelName)),
                c.Text(comment, nameof(comment))));
        }

        public static VLMXResult RemoveRepoFromLabel(VLMXContext context, string repository,
                                                     string labelName, string comment,
                                                     bool recursive)
        {
            return Run(context, c => NativeMethods.vlmx_remove_repo_from_label(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(labelName, nameof(labelName)), c.Text(comment, nameof(comment)),
                Flag(recursive)));
        }

        public static VLMXResult GetLabels(VLMXContext context, bool showHidden, string owner,
                                           bool global, ref VLMXLabel[] labelArray)
        {
            VLMXResult result;
            labelArray = List(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_get_labels(
                    c.Context, Flag(showHidden), c.Text(owner, nameof(owner)), Flag(global), out a,
                    out n),
                RecordConversion.ConvertVLMXLabel, NativeMethods.vlmx_free_labellist);
            return result;
        }

        // ---- History

        public static VLMXResult FileHistory(VLMXContext context, string repository,
                                             string filename, bool workflowActions,
                                             bool customFieldActions, FileAction action,
                                             ref FileHistoryItem[] historyItemsArray)
        {
            VLMXResult result;
            historyItemsArray = History(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_file_history(
                    c.Context, c.Text(repository, nameof(repository)),
                    c.Text(filename, nameof(filename)), Flag(workflowActions),
                    Flag(customFieldActions), (int)action, out a, out n));
            return result;
        }

        public static VLMXResult FileHistoryByDaterange(VLMXContext context, string repository,
                                                        string filename, bool workflowActions,
                                                        bool customFieldActions, FileAction action,
                                                        DateTime? startDateTime,
                                                        DateTime? endDateTime,
                                                        ref FileHistoryItem[] historyItemsArray)
        {
            long start = TimestampConversion.ConvertTimestamp(startDateTime);
            long end = TimestampConversion.ConvertTimestamp(endDateTime);
            VLMXResult result;
            historyItemsArray = History(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_file_history_by_daterange(
                    c.Context, c.Text(repository, nameof(repository)),
                    c.Text(filename, nameof(filename)), Flag(workflowActions),
                    Flag(customFieldActions), (int)action, start, end, out a, out n));
            return result;
        }

        public static VLMXResult FileHistoryByVersion(VLMXContext context, string repository,
                                                      string filename, bool workflowActions,
                                                      bool customFieldActions, FileAction action,
                                                      int startVersion, int endVersion,
                                                      ref FileHistoryItem[] historyItemsArray)
        {
            VLMXResult result;
            historyItemsArray = History(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_file_history_by_version(
                    c.Context, c.Text(repository, nameof(repository)),
                    c.Text(filename, nameof(filename)), Flag(workflowActions),
                    Flag(customFieldActions), (int)action, startVersion, endVersion, out a, out n));
            return result;
        }

        // ---- Properties, check-out and share information

        public static VLMXResult FileProperties(VLMXContext context, string repository, string file,
                                                ref VLMXFile fileProperties)
        {
            VLMXResult result;
            fileProperties = Single<UI.VLMXFile, VLMXFile>(context, out result,
                (c, r) => NativeMethods.vlmx_file_properties(
                    c.Context, c.Text(repository, nameof(repository)), c.Text(file, nameof(file)),
                    r),
                RecordConversion.ConvertVLMXFile, NativeMethods.vlmx_free_file_props);
            return result;
        }

        public static VLMXResult RepoProperties(VLMXContext context, string repository,
                                                ref VLMXRepo repoProperties)
        {
            VLMXResult result;
            repoProperties = Single<UI.VLMXRepo, VLMXRepo>(context, out result,
                (c, r) => NativeMethods.vlmx_repo_properties(
                    c.Context, c.Text(repository, nameof(repository)), r),
                RecordConversion.ConvertVLMXRepo, NativeMethods.vlmx_free_repo_props);
            return result;
        }

        public static VLMXResult FileShareInfo(VLMXContext context, string repository, string file,
                                               ref ShareInfo shareInfo)
        {
            VLMXResult result;
            shareInfo = Single<UI.ShareInfo, ShareInfo>(context, out result,
                (c, r) => NativeMethods.vlmx_file_share_info(
                    c.Context, c.Text(repository, nameof(repository)), c.Text(file, nameof(file)),
                    r),
                RecordConversion.ConvertShareInfo, NativeMethods.vlmx_free_share_info);
            return result;
        }

        public static VLMXResult FileCheckoutInfo(VLMXContext context, string repository,
                                                  string file, ref CheckoutInfo[] checkoutInfoArray)
        {
            VLMXResult result;
            checkoutInfoArray = List(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_file_checkout_info(
                    c.Context, c.Text(repository, nameof(repository)), c.Text(file, nameof(file)),
                    out a, out n),
                RecordConversion.ConvertCheckoutInfo, NativeMethods.vlmx_free_checkoutinfo_list);
            return result;
        }

        // ---- Listing and search

        // The root repository's name; "" when the call failed.
        public static VLMXResult ListRootRepo(VLMXContext context, ref string rootRepository)
        {
            IntPtr text = IntPtr.Zero;
            try
            {
                return Run(context, c => NativeMethods.vlmx_list_root_repo(c.Context, out text));
            }
            finally
            {
                rootRepository = RecordConversion.TakeText(text);
            }
        }

        public static VLMXResult ListFilesInRepo(VLMXContext context, string repository,
                                                 ref VLMXFile[] fileArray)
        {
            VLMXResult result;
            fileArray = Files(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_list_files_in_repo(
                    c.Context, c.Text(repository, nameof(repository)), out a, out n));
            return result;
        }

        public static VLMXResult ListSubRepos(VLMXContext context, string repository,
                                              ref VLMXRepo[] subRepoArray)
        {
            VLMXResult result;
            subRepoArray = List(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_list_subrepos(
                    c.Context, c.Text(repository, nameof(repository)), out a, out n),
                RecordConversion.ConvertVLMXRepo, NativeMethods.vlmx_free_repo_propslist);
            return result;
        }

        public static VLMXResult SearchFilesByName(VLMXContext context, string filename,
                                                   ref VLMXFile[] fileArray)
        {
            VLMXResult result;
            fileArray = Files(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_search_files_by_name(
                    c.Context, c.Text(filename, nameof(filename)), out a, out n));
            return result;
        }

        public static VLMXResult SearchFilesByRegex(VLMXContext context, string filename,
                                                    ref VLMXFile[] fileArray)
        {
            VLMXResult result;
            fileArray = Files(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_search_files_by_regex(
                    c.Context, c.Text(filename, nameof(filename)), out a, out n));
            return result;
        }

        public static VLMXResult SearchFilesByCheckoutUser(VLMXContext context, string username,
                                                           ref VLMXFile[] fileArray)
        {
            VLMXResult result;
            fileArray = Files(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_search_files_by_checkout_user(
                    c.Context, c.Text(username, nameof(username)), out a, out n));
            return result;
        }

        public static VLMXResult SearchFilesByLabel(VLMXContext context, string label,
                                                    ref VLMXFile[] fileArray)
        {
            VLMXResult result;
            fileArray = Files(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_search_files_by_label(
                    c.Context, c.Text(label, nameof(label)), out a, out n));
            return result;
        }

        public static VLMXResult GetMainlines(VLMXContext context, ref string[] mainlineArray)
        {
            VLMXResult result;
            mainlineArray = List(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_get_mainlines(
                    c.Context, out a, out n),
                TextMarshalling.ConvertUTF8ToManagedString, NativeMethods.vlmx_free_stringlist);
            return result;
        }

        public static VLMXResult GetBranches(VLMXContext context, bool includeHidden,
                                             ref VLMXBranch[] branchArray)
        {
            VLMXResult result;
            branchArray = List(context, out result,
                (NativeCall c, out IntPtr a, out int n) => NativeMethods.vlmx_get_branches(
                    c.Context, Flag(includeHidden), out a, out n),
                RecordConversion.ConvertVLMXBranch, NativeMethods.vlmx_free_branchlist);
            return result;
        }

        // ---- Branches

        public static VLMXResult CreateBranch(VLMXContext context, string repository,
                                              string newBranch, string comment,
                                              VLMXBranchType type, bool copyCustomFields)
        {
            return Run(context, c => NativeMethods.vlmx_create_branch(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(newBranch, nameof(newBranch)), c.Text(comment, nameof(comment)), (int)type,
                Flag(copyCustomFields)));
        }

        public static VLMXResult CreateBranchFromTimestamp(VLMXContext context, string repository,
                                                           string newBranch, DateTime? timestamp,
                                                           bool includeRemovedFiles,
                                                           string comment, VLMXBranchType type,
                                                           bool copyCustomFields)
        {
            long seconds = TimestampConversion.ConvertTimestamp(timestamp);
            return Run(context, c => NativeMethods.vlmx_create_branch_from_timestamp(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(newBranch, nameof(newBranch)), seconds, Flag(includeRemovedFiles),
                c.Text(comment, nameof(comment)), (int)type, Flag(copyCustomFields)));
        }

        public static VLMXResult CreateBranchFromLabel(VLMXContext context, string repository,
                                                       string newBranch, string labelName,
                                                       bool includeRemovedFiles, string comment,
                                                       VLMXBranchType type, bool copyCustomFields)
        {
            return Run(context, c => NativeMethods.vlmx_create_branch_from_label(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(newBranch, nameof(newBranch)), c.Text(labelName, nameof(labelName)),
                Flag(includeRemovedFiles), c.Text(comment, nameof(comment)), (int)type,
                Flag(copyCustomFields)));
        }

        public static VLMXResult RenameBranch(VLMXContext context, string newBranch, string comment)
        {
            return Run(context, c => NativeMethods.vlmx_rename_branch(
                c.Context, c.Text(newBranch, nameof(newBranch)), c.Text(comment, nameof(comment))));
        }

        public static VLMXResult RemoveBranch(VLMXContext context, string comment, bool permanent,
                                              string username)
        {
            return Run(context, c => NativeMethods.vlmx_remove_branch(
                c.Context, c.Text(comment, nameof(comment)), Flag(permanent),
                c.Text(username, nameof(username))));
        }

        public static VLMXResult RestoreBranch(VLMXContext context, string comment, string username)
        {
            return Run(context, c => NativeMethods.vlmx_restore_branch(
                c.Context, c.Text(comment, nameof(comment)), c.Text(username, nameof(username))));
        }

        // ---- Promote and rebase

        public static VLMXResult PromoteBranch(VLMXContext context, string label, string comment,
                                               bool skipServerAutoMerge,
                                               bool ignoreBrokenShareWarnings)
        {
            return Run(context, c => NativeMethods.vlmx_promote_branch(
                c.Context, c.Text(label, nameof(label)), c.Text(comment, nameof(comment)),
                Flag(skipServerAutoMerge), Flag(ignoreBrokenShareWarnings)));
        }

        public static VLMXResult PromoteFile(VLMXContext context, string repository,
                                             string filename, string label, string comment,
                                             bool skipServerAutoMerge,
                                             bool ignoreBrokenShareWarnings)
        {
            return Run(context, c => NativeMethods.vlmx_promote_file(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(label, nameof(label)),
                c.Text(comment, nameof(comment)), Flag(skipServerAutoMerge),
                Flag(ignoreBrokenShareWarnings)));
        }

        public static VLMXResult PromoteRepository(VLMXContext context, string repository,
                                                   string label, string comment, bool recursive,
                                                   bool skipServerAutoMerge,
                                                   bool ignoreBrokenShareWarnings)
        {
            return Run(context, c => NativeMethods.vlmx_promote_repository(
                c.Context, c.Text(repository, nameof(repository)), c.Text(label, nameof(label)),
                c.Text(comment, nameof(comment)), Flag(recursive), Flag(skipServerAutoMerge),
                Flag(ignoreBrokenShareWarnings)));
        }

        public static VLMXResult RebaseBranch(VLMXContext context, string comment,
                                              string labelToApply, bool skipServerAutoMerge,
                                              bool ignoreBrokenShareWarnings)
        {
            return Run(context, c => NativeMethods.vlmx_rebase_branch(
                c.Context, c.Text(comment, nameof(comment)),
                c.Text(labelToApply, nameof(labelToApply)), Flag(skipServerAutoMerge),
                Flag(ignoreBrokenShareWarnings)));
        }

        public static VLMXResult RebaseBranchFromTimestamp(VLMXContext context, DateTime? timestamp,
                                                           string comment, string labelToApply,
                                                           bool skipServerAutoMerge,
                                                           bool ignoreBrokenShareWarnings)
        {
            long seconds = TimestampConversion.ConvertTimestamp(timestamp);
            return Run(context, c => NativeMethods.vlmx_rebase_branch_from_timestamp(
                c.Context, seconds, c.Text(comment, nameof(comment)),
                c.Text(labelToApply, nameof(labelToApply)), Flag(skipServerAutoMerge),
                Flag(ignoreBrokenShareWarnings)));
        }

        public static VLMXResult RebaseBranchFromLabel(VLMXContext context, string label,
                                                       string comment, string labelToApply,
                                                       bool skipServerAutoMerge,
                                                       bool ignoreBrokenShareWarnings)
        {
            return Run(context, c => NativeMethods.vlmx_rebase_branch_from_label(
                c.Context, c.Text(label, nameof(label)), c.Text(comment, nameof(comment)),
                c.Text(labelToApply, nameof(labelToApply)), Flag(skipServerAutoMerge),
                Flag(ignoreBrokenShareWarnings)));
        }

        public static VLMXResult RebaseBranchFromSnapshot(VLMXContext context, string snapshotBranch,
                                                          string comment, string labelToApply,
                                                          bool skipServerAutoMerge,
                                                          bool ignoreBrokenShareWarnings)
        {
            return Run(context, c => NativeMethods.vlmx_rebase_branch_from_snapshot(
                c.Context, c.Text(snapshotBranch, nameof(snapshotBranch)),
                c.Text(comment, nameof(comment)), c.Text(labelToApply, nameof(labelToApply)),
                Flag(skipServerAutoMerge), Flag(ignoreBrokenShareWarnings)));
        }

        public static VLMXResult RebaseFile(VLMXContext context, string repository, string filename,
                                            string comment, bool skipServerAutoMerge,
                                            bool ignoreBrokenShareWarnings, string labelToApply)
        {
            return Run(context, c => NativeMethods.vlmx_rebase_file(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(comment, nameof(comment)),
                Flag(skipServerAutoMerge), Flag(ignoreBrokenShareWarnings),
                c.Text(labelToApply, nameof(labelToApply))));
        }

        public static VLMXResult RebaseFileFromTimestamp(VLMXContext context, string repository,
                                                         string filename, DateTime? timestamp,
                                                         string comment, bool skipServerAutoMerge,
                                                         bool ignoreBrokenShareWarnings,
                                                         string labelToApply)
        {
            long seconds = TimestampConversion.ConvertTimestamp(timestamp);
            return Run(context, c => NativeMethods.vlmx_rebase_file_from_timestamp(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), seconds, c.Text(comment, nameof(comment)),
                Flag(skipServerAutoMerge), Flag(ignoreBrokenShareWarnings),
                c.Text(labelToApply, nameof(labelToApply))));
        }

        public static VLMXResult RebaseFileFromLabel(VLMXContext context, string repository,
                                                     string filename, string label, string comment,
                                                     bool skipServerAutoMerge,
                                                     bool ignoreBrokenShareWarnings,
                                                     string labelToApply)
        {
            return Run(context, c => NativeMethods.vlmx_rebase_file_from_label(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(label, nameof(label)),
                c.Text(comment, nameof(comment)), Flag(skipServerAutoMerge),
                Flag(ignoreBrokenShareWarnings), c.Text(labelToApply, nameof(labelToApply))));
        }

        public static VLMXResult RebaseFileFromSnapshot(VLMXContext context, string repository,
                                                        string filename, string snapshotBranch,
                                                        string comment, bool skipServerAutoMerge,
                                                        bool ignoreBrokenShareWarnings,
                                                        string labelToApply)
        {
            return Run(context, c => NativeMethods.vlmx_rebase_file_from_snapshot(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(snapshotBranch, nameof(snapshotBranch)),
                c.Text(comment, nameof(comment)), Flag(skipServerAutoMerge),
                Flag(ignoreBrokenShareWarnings), c.Text(labelToApply, nameof(labelToApply))));
        }

        // ---- Share, break share, rollback

        public static VLMXResult ShareFile(VLMXContext context, string repository, string filename,
                                           string destRepository, string comment)
        {
            return Run(context, c => NativeMethods.vlmx_share_file(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(destRepository, nameof(destRepository)),
                c.Text(comment, nameof(comment))));
        }

        public static VLMXResult ShareRepository(VLMXContext context, string repository,
                                                 string destRepository, string comment,
                                                 bool recursive)
        {
            return Run(context, c => NativeMethods.vlmx_share_repository(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(destRepository, nameof(destRepository)), c.Text(comment, nameof(comment)),
                Flag(recursive)));
        }

        public static VLMXResult BreakShare(VLMXContext context, string repository, string filename,
                                            string comment)
        {
            return Run(context, c => NativeMethods.vlmx_break_share(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(comment, nameof(comment))));
        }

        public static VLMXResult BreakShareByRepo(VLMXContext context, string repository,
                                                  string comment, bool recursive)
        {
            return Run(context, c => NativeMethods.vlmx_break_share_by_repo(
                c.Context, c.Text(repository, nameof(repository)), c.Text(comment, nameof(comment)),
                Flag(recursive)));
        }

        public static VLMXResult RollbackFile(VLMXContext context, string repository,
                                              string filename, string comment, uint version)
        {
            return Run(context, c => NativeMethods.vlmx_rollback_file(
                c.Context, c.Text(repository, nameof(repository)),
                c.Text(filename, nameof(filename)), c.Text(comment, nameof(comment)), version));
        }

        // ---- Users

        // The password's native copy is wiped when the call is done, as every text is.
        public static VLMXResult AddUser(VLMXContext context, string username, string password,
                                         string firstName, string lastName, string middleInitials,
                                         string company, EmailType emailType, string emailAddress,
                                         string phoneNumber, string address, string notes)
        {
            return Run(context, c => NativeMethods.vlmx_add_user(
                c.Context, c.Text(username, nameof(username)), c.Text(password, nameof(password)),
                c.Text(firstName, nameof(firstName)), c.Text(lastName, nameof(lastName)),
                c.Text(middleInitials, nameof(middleInitials)), c.Text(company, nameof(company)),
                (int)emailType, c.Text(emailAddress, nameof(emailAddress)),
                c.Text(phoneNumber, nameof(phoneNumber)), c.Text(address, nameof(address)),
                c.Text(notes, nameof(notes))));
        }

        public static VLMXResult RetrieveUser(VLMXContext context, string username)
        {
            return Run(context, c => NativeMethods.vlmx_retrieve_user(
                c.Context, c.Text(username, nameof(username))));
        }

        // ---- The steps every operation shares

        private delegate int ListCall(NativeCall call, out IntPtr array, out int count);

        private static int Flag(bool value) { return value ? 1 : 0; }

        // One call: the context copied in, the function run, the context copied back and the
        // delegate's exception, if it threw, thrown once the native call has returned. A text
        // that cannot cross ends it before the function is called: -100, the context untouched.
        private static VLMXResult Run(VLMXContext context, Func<NativeCall, int> invoke)
        {
            try
            {
                using (var call = new NativeCall(context))
                    return call.Finish(invoke(call));
            }
            catch (TextRefusal refusal)
            {
                return refusal.Keep();
            }
        }

        // A list output: on success the converted records, the C list released afterwards; on
        // failure an empty array and no list touched.
        private static T[] List<T>(VLMXContext context, out VLMXResult result, ListCall invoke,
                                   Func<IntPtr, T> convert, Action<IntPtr, int> release)
        {
            try
            {
                using (var call = new NativeCall(context))
                {
                    IntPtr array;
                    int count;
                    int code = invoke(call, out array, out count);
                    T[] items = code == 0
                                    ? RecordConversion.TakeList(array, count, convert, release)
                                    : new T[0];
                    result = call.Finish(code);
                    return items;
                }
            }
            catch (TextRefusal refusal)
            {
                result = refusal.Keep();
                return new T[0];
            }
        }

        private static VLMXFile[] Files(VLMXContext context, out VLMXResult result, ListCall invoke)
        {
            return List(context, out result, invoke, RecordConversion.ConvertVLMXFile,
                        NativeMethods.vlmx_free_file_propslist);
        }

        private static Changelist[] Changelists(VLMXContext context, out VLMXResult result,
                                                ListCall invoke)
        {
            return List(context, out result, invoke, RecordConversion.ConvertChangelist,
                        NativeMethods.vlmx_free_changelist_list);
        }

        private static FileHistoryItem[] History(VLMXContext context, out VLMXResult result,
                                                 ListCall invoke)
        {
            return List(context, out result, invoke, RecordConversion.ConvertFileHistoryItem,
                        NativeMethods.vlmx_free_history_itemlist);
        }

        // A single-record output in a caller-owned record: on success the converted object,
        // on failure the default one.
        private static M Single<N, M>(VLMXContext context, out VLMXResult result,
                                      Func<NativeCall, IntPtr, int> invoke,
                                      Func<IntPtr, M> convert, Action<IntPtr> release)
            where N : struct
        {
            try
            {
                using (var call = new NativeCall(context))
                using (var record = new CallerRecord(typeof(N)))
                {
                    int code = invoke(call, record.Pointer);
                    M converted = record.Take(code, convert, release);
                    result = call.Finish(code);
                    return converted;
                }
            }
            catch (TextRefusal refusal)
            {
                result = refusal.Keep();
                return convert(IntPtr.Zero);
            }
        }

        private static IntPtr ConvertAddOpts(NativeCall call, AddOptions opts)
        {
            if (opts == null) return IntPtr.Zero;
            var native = new UI.AddOptions();
            native.fileType = (int)opts.GetFileType();
            native.state = call.OptionText(opts.GetState(), "State");
            native.label = call.OptionText(opts.GetLabel(), "Label");
            return call.Record(native);
        }

        private static IntPtr ConvertCheckoutOpts(NativeCall call, CheckoutOptions opts)
        {
            if (opts == null) return IntPtr.Zero;
            var native = new UI.CheckoutOptions();
            native.exclusive = Flag(opts.IsExclusive());
            native.timestampType = (int)opts.GetTimestampType();
            native.version = opts.GetVersion();
            return call.Record(native);
        }

        private static IntPtr ConvertCheckinOpts(NativeCall call, CheckinOptions opts)
        {
            if (opts == null) return IntPtr.Zero;
            var native = new UI.CheckinOptions();
            native.forceWithoutMerge = Flag(opts.ForceWithoutMerge());
            native.keepCheckedOut = Flag(opts.KeepCheckedOut());
            native.updateVersionIfNoChanges = Flag(opts.UpdateVersionIfNoChanges());
            native.label = call.OptionText(opts.GetLabel(), "Label");
            return call.Record(native);
        }
    }
}
