// The exported functions of libvlmx.so that the managed library calls. Texts cross as the
// managed side's own UTF-8 copies (IntPtr), records and contexts as pointers to unmanaged
// memory, so that nothing the native side holds during a call can be moved by the collector.
using System;
using System.Runtime.InteropServices;

namespace UnmanagedInterface
{
    internal static class NativeMethods
    {
        private const string Library = "vlmx";
        private const CallingConvention C = CallingConvention.Cdecl;

        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_connect(IntPtr host, uint port, IntPtr username,
                                                IntPtr password, IntPtr context);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_disconnect(IntPtr context);
        [DllImport(Library, CallingConvention = C)]
        internal static extern IntPtr vlmx_get_last_error(int code);

        // The operations, in the order of api/c/vlmx.h.
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_file(IntPtr context, IntPtr repository, IntPtr filename,
                                                 IntPtr localPath, int type, ref uint version,
                                                 int makeWriteable);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_file_by_label(IntPtr context, IntPtr repository,
                                                          IntPtr filename, IntPtr localPath,
                                                          int type, IntPtr label, ref uint version,
                                                          int makeWriteable);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_file_by_timestamp(IntPtr context, IntPtr repository,
                                                              IntPtr filename, IntPtr localPath,
                                                              long timestamp, int type,
                                                              ref uint version, int makeWriteable);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_repo(IntPtr context, IntPtr repository, IntPtr localDir,
                                                 int recursive, int type, int makeWriteable);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_repo_by_label(IntPtr context, IntPtr repository,
                                                          IntPtr localDir, int type, IntPtr label,
                                                          int recursive, int makeWriteable);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_repo_by_timestamp(IntPtr context, IntPtr repository,
                                                              IntPtr localDir, long timestamp,
                                                              int recursive, int type,
                                                              int makeWriteable,
                                                              int includeRemovedFiles);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_checkout(IntPtr context, IntPtr repository, IntPtr filename,
                                                 IntPtr localPath, IntPtr comment, IntPtr opts,
                                                 uint changeListID);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_checkin(IntPtr context, IntPtr repository, IntPtr localFile,
                                                IntPtr comment, IntPtr opts, uint changeListID);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_create_label(IntPtr context, IntPtr labelName,
                                                     IntPtr labelDescription, int global,
                                                     int hidden);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rename_label(IntPtr context, IntPtr oldLabelName,
                                                     IntPtr newLabelName);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_delete_label(IntPtr context, IntPtr labelName);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_add_file_to_label(IntPtr context, IntPtr repository,
                                                          IntPtr filename, IntPtr labelName,
                                                          IntPtr comment, uint version);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_add_repo_to_label(IntPtr context, IntPtr repository,
                                                          IntPtr labelName, IntPtr comment,
                                                          int recursive);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_remove_file_from_label(IntPtr context, IntPtr repository,
                                                               IntPtr filename, IntPtr labelName,
                                                               IntPtr comment);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_remove_repo_from_label(IntPtr context, IntPtr repository,
                                                               IntPtr labelName, IntPtr comment,
                                                               int recursive);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_add_file(IntPtr context, IntPtr repository, IntPtr localfile,
                                                 IntPtr comment, IntPtr opts, uint changeListID);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_add_directory(IntPtr context, IntPtr repository,
                                                      IntPtr localDirectory, IntPtr comment,
                                                      int recursive, uint changeListID);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_create_changelist(IntPtr context, IntPtr changeListName,
                                                          ref uint changeListID);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_commit_changelist(IntPtr context, uint changeListID);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_committed_changelists(IntPtr context, uint pageNum,
                                                                  out IntPtr changelistArray,
                                                                  out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_committed_changelists_for_user(
            IntPtr context, IntPtr user, uint pageNum, out IntPtr changelistArray, out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_pending_changelists(IntPtr context,
                                                                out IntPtr changelistArray,
                                                                out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_pending_changelists_for_user(IntPtr context, IntPtr user,
                                                                         out IntPtr changelistArray,
                                                                         out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_create_repo(IntPtr context, IntPtr parentRepository,
                                                    IntPtr newRepository, IntPtr comment,
                                                    uint changeListId);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rename_file(IntPtr context, IntPtr repository,
                                                    IntPtr oldFilename, IntPtr newFilename,
                                                    IntPtr comment, uint changeListID);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rename_repo(IntPtr context, IntPtr oldRepository,
                                                    IntPtr newRepository, IntPtr comment,
                                                    uint changeListID);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_delete_file(IntPtr context, IntPtr repository,
                                                    IntPtr filename, IntPtr comment, int permanent,
                                                    uint changeListID);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_delete_repo(IntPtr context, IntPtr repository,
                                                    IntPtr comment, int permanent, int recursive,
                                                    uint changeListID);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_restore_file(IntPtr context, IntPtr repository,
                                                     IntPtr filename, IntPtr comment);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_restore_repo(IntPtr context, IntPtr repository,
                                                     IntPtr comment, int recursive);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_file_history(IntPtr context, IntPtr repository,
                                                     IntPtr filename, int workflowActions,
                                                     int customFieldActions, int action,
                                                     out IntPtr historyItems, out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_file_history_by_daterange(IntPtr context, IntPtr repository,
                                                                  IntPtr filename,
                                                                  int workflowActions,
                                                                  int customFieldActions,
                                                                  int action, long startDateTime,
                                                                  long endDateTime,
                                                                  out IntPtr historyItems,
                                                                  out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_file_history_by_version(IntPtr context, IntPtr repository,
                                                                IntPtr filename,
                                                                int workflowActions,
                                                                int customFieldActions, int action,
                                                                int startVersion, int endVersion,
                                                                out IntPtr historyItems,
                                                                out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_file_properties(IntPtr context, IntPtr repository,
                                                        IntPtr file, IntPtr fileProperties);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_repo_properties(IntPtr context, IntPtr repository,
                                                        IntPtr repoProperties);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_file_checkout_info(IntPtr context, IntPtr repository,
                                                           IntPtr file,
                                                           out IntPtr checkoutInfoArray,
                                                           out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_file_share_info(IntPtr context, IntPtr repository,
                                                        IntPtr file, IntPtr shareInfo);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_create_branch(IntPtr context, IntPtr repository,
                                                      IntPtr newBranch, IntPtr comment, int type,
                                                      int copyCustomFields);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_create_branch_from_label(IntPtr context, IntPtr repository,
                                                                 IntPtr newBranch, IntPtr labelName,
                                                                 int includeRemovedFiles,
                                                                 IntPtr comment, int type,
                                                                 int copyCustomFields);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_create_branch_from_timestamp(IntPtr context,
                                                                     IntPtr repository,
                                                                     IntPtr newBranch,
                                                                     long timestamp,
                                                                     int includeRemovedFiles,
                                                                     IntPtr comment, int type,
                                                                     int copyCustomFields);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rename_branch(IntPtr context, IntPtr newBranch,
                                                      IntPtr comment);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_remove_branch(IntPtr context, IntPtr comment, int permanent,
                                                      IntPtr username);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_restore_branch(IntPtr context, IntPtr comment,
                                                       IntPtr username);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_promote_branch(IntPtr context, IntPtr label, IntPtr comment,
                                                       int skipServerAutoMerge,
                                                       int ignoreBrokenShareWarnings);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_promote_file(IntPtr context, IntPtr repository,
                                                     IntPtr filename, IntPtr label, IntPtr comment,
                                                     int skipServerAutoMerge,
                                                     int ignoreBrokenShareWarnings);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_promote_repository(IntPtr context, IntPtr repository,
                                                           IntPtr label, IntPtr comment,
                                                           int recursive, int skipServerAutoMerge,
                                                           int ignoreBrokenShareWarnings);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rebase_branch(IntPtr context, IntPtr comment,
                                                      IntPtr labelToApply, int skipServerAutoMerge,
                                                      int ignoreBrokenShareWarnings);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rebase_branch_from_timestamp(IntPtr context, long timestamp,
                                                                     IntPtr comment,
                                                                     IntPtr labelToApply,
                                                                     int skipServerAutoMerge,
                                                                     int ignoreBrokenShareWarnings);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rebase_branch_from_label(IntPtr context, IntPtr label,
                                                                 IntPtr comment,
                                                                 IntPtr labelToApply,
                                                                 int skipServerAutoMerge,
                                                                 int ignoreBrokenShareWarnings);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rebase_branch_from_snapshot(IntPtr context,
                                                                    IntPtr snapshotBranch,
                                                                    IntPtr comment,
                                                                    IntPtr labelToApply,
                                                                    int skipServerAutoMerge,
                                                                    int ignoreBrokenShareWarnings);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rebase_file(IntPtr context, IntPtr repository,
                                                    IntPtr filename, IntPtr comment,
                                                    int skipServerAutoMerge,
                                                    int ignoreBrokenShareWarnings,
                                                    IntPtr labelToApply);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rebase_file_from_timestamp(IntPtr context,
                                                                   IntPtr repository,
                                                                   IntPtr filename, long timestamp,
                                                                   IntPtr comment,
                                                                   int skipServerAutoMerge,
                                                                   int ignoreBrokenShareWarnings,
                                                                   IntPtr labelToApply);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rebase_file_from_label(IntPtr context, IntPtr repository,
                                                               IntPtr filename, IntPtr label,
                                                               IntPtr comment,
                                                               int skipServerAutoMerge,
                                                               int ignoreBrokenShareWarnings,
                                                               IntPtr labelToApply);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rebase_file_from_snapshot(IntPtr context, IntPtr repository,
                                                                  IntPtr filename,
                                                                  IntPtr snapshotBranch,
                                                                  IntPtr comment,
                                                                  int skipServerAutoMerge,
                                                                  int ignoreBrokenShareWarnings,
                                                                  IntPtr labelToApply);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_undo_checkout(IntPtr context, IntPtr repository,
                                                      IntPtr filename);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_rollback_file(IntPtr context, IntPtr repository,
                                                      IntPtr filename, IntPtr comment,
                                                      uint version);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_break_share(IntPtr context, IntPtr repository,
                                                    IntPtr filename, IntPtr comment);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_break_share_by_repo(IntPtr context, IntPtr repository,
                                                            IntPtr comment, int recursive);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_share_file(IntPtr context, IntPtr repository,
                                                   IntPtr filename, IntPtr destRepository,
                                                   IntPtr comment);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_share_repository(IntPtr context, IntPtr repository,
                                                         IntPtr destRepository, IntPtr comment,
                                                         int recursive);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_add_user(IntPtr context, IntPtr username, IntPtr password,
                                                 IntPtr firstName, IntPtr lastName,
                                                 IntPtr middleInitials, IntPtr company,
                                                 int emailType, IntPtr emailAddress,
                                                 IntPtr phoneNumber, IntPtr address, IntPtr notes);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_retrieve_user(IntPtr context, IntPtr username);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_list_root_repo(IntPtr context, out IntPtr rootRepository);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_list_files_in_repo(IntPtr context, IntPtr repository,
                                                           out IntPtr fileArray, out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_list_subrepos(IntPtr context, IntPtr repository,
                                                      out IntPtr subRepoArray, out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_search_files_by_name(IntPtr context, IntPtr filename,
                                                             out IntPtr fileArray, out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_search_files_by_regex(IntPtr context, IntPtr filename,
                                                              out IntPtr fileArray, out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_search_files_by_checkout_user(IntPtr context,
                                                                      IntPtr username,
                                                                      out IntPtr fileArray,
                                                                      out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_search_files_by_label(IntPtr context, IntPtr label,
                                                              out IntPtr fileArray, out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_mainlines(IntPtr context, out IntPtr mainlineArray,
                                                      out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_branches(IntPtr context, int includeHidden,
                                                     out IntPtr branchArray, out int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern int vlmx_get_labels(IntPtr context, int showHidden, IntPtr owner,
                                                   int global, out IntPtr labelArray,
                                                   out int count);

        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_string(IntPtr text);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_stringlist(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_file_props(IntPtr file);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_repo_props(IntPtr repo);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_share_info(IntPtr shareInfo);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_file_propslist(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_repo_propslist(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_checkoutinfo_list(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_history_itemlist(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_changelist_list(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_labellist(IntPtr array, int count);
        [DllImport(Library, CallingConvention = C)]
        internal static extern void vlmx_free_branchlist(IntPtr array, int count);
    }
}
