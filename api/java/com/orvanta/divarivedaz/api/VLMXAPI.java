package com.orvanta.divarivedaz.api;

/**
 * The SCM client library for Java: each method runs one operation of libvlmx through its
 * exported function and returns the result code with the operation's outputs.
 *
 * <p>One process holds at most one session. {@link #connect} opens it and stores its cookie in
 * the context; every later call takes that context and writes the cookie back. A failing call
 * returns its code; {@link #getLastError} turns a code into the message of the last call.
 * Calls are not thread-safe: callers serialize them.
 */
public final class VLMXAPI {
    static {
        System.loadLibrary("vlmx");
    }

    private VLMXAPI() {}

    /** The type of a file. On the way out, UNKNOWN also stands for a type the server does not name. */
    public enum eFileType {
        UNKNOWN, AUTO_DETECT, TEXT, BINARY, MAC_BINARY, UTF8_TEXT, UTF16_TEXT, SYMLINK
    }

    /** Keyword expansion of a file, as the server reports it. */
    public enum eExpandKeywordsType { DEFAULT, OFF, ON }

    /** The time a fetched file gets on disk. */
    public enum eTimestampType { CURRENT_TIME, MODIFICATION_TIME, CHECKIN_TIME }

    /** The kind of a branch. */
    public enum eVLMXBranchType { WORKSPACE, BASELINE, SNAPSHOT, MAINLINE }

    /** The kind of a history event; ALL_ACTIONS asks for every kind. Position 7 is no kind. */
    public enum eFileAction {
        ALL_ACTIONS, ADD_TO_REPOSITORY, ADD_TO_BRANCH, ADD_FROM_BRANCH, CHECK_IN, REBASE,
        REBASE_WITH_MERGE, UNUSED_7, LABEL, ATTACH_TO_DEFECT, DELETE, UNDELETE,
        PROMOTE_TO_BRANCH, PROMOTE_FROM_BRANCH_WITH_MERGE, PROMOTE_FROM_BRANCH_WITHOUT_MERGE,
        SHARE, BREAK_SHARE, BRANCH_RENAMED, BRANCH_REMOVED, BRANCH_RESTORED, FILE_RENAMED,
        REPO_RENAMED, BRANCH_DESTROYED, FILE_DESTROYED, REPO_DESTROYED, BRANCH_TYPE_CHANGE,
        BRANCH_OWNER_CHANGE, ROLLBACK_REBASE, ROLLBACK_PROMOTE, ROLLBACK_FILE,
        CUSTOM_FIELD_CHANGED, STATE_CHANGED, UNLABEL
    }

    /** How a new user's e-mail is sent. Position 0 is no kind. */
    public enum eEmailType { UNUSED_0, INTERNET, MAPI }

    /**
     * Connects to host:port and logs in. On success the context's cookie holds the session;
     * while a session is open the call returns -107 and leaves cookie 0 in the context.
     */
    public static native VLMXResult connect(String host, int port, String username,
                                            String password, VLMXContext context);

    /** The message of a result code with the last call's detail; null when there is none. */
    public static native String getLastError(int code);

    /** Logs off and closes the session; the context's cookie becomes -1. */
    public static native void disconnect(VLMXContext context);

    /**
     * Fetches one file into localPath: the newest version when version is 0, else that one.
     * The result's version is the version fetched.
     */
    public static native VLMXGetFileResult getFile(VLMXContext context, String repository,
            String filename, String localPath, eTimestampType type, int version,
            boolean makeWriteable);

    /** Fetches the version of the file that was current at the timestamp. */
    public static native VLMXGetFileResult getFileByTimestamp(VLMXContext context,
            String repository, String filename, String localPath, java.util.Date timestamp,
            eTimestampType type, boolean makeWriteable);

    /** Fetches the version of the file that carries the label. */
    public static native VLMXGetFileResult getFileByLabel(VLMXContext context, String repository,
            String filename, String localPath, eTimestampType type, String label,
            boolean makeWriteable);

    /** Fetches the newest files of the repository into localDir. */
    public static native VLMXResult getRepo(VLMXContext context, String repository,
            String localDir, boolean recursive, eTimestampType type, boolean makeWriteable);

    /** Fetches the files of the repository as they were at the timestamp. */
    public static native VLMXResult getRepoByTimestamp(VLMXContext context, String repository,
            String localDir, java.util.Date timestamp, boolean recursive, eTimestampType type,
            boolean makeWriteable, boolean includeRemovedFiles);

    /** Fetches the files of the repository that carry the label. */
    public static native VLMXResult getRepoByLabel(VLMXContext context, String repository,
            String localDir, eTimestampType type, String label, boolean recursive,
            boolean makeWriteable);

    /** Checks the file out into localPath; options may be null (every field 0). */
    public static native VLMXResult checkout(VLMXContext context, String repository,
            String filename, String localPath, String comment, CheckoutOptions options,
            int changeListID);

    /** Checks in the local file; options may be null (every field 0, no label). */
    public static native VLMXResult checkin(VLMXContext context, String repository,
            String localFile, String comment, CheckinOptions options, int changeListID);

    /** The root repository of the context's branch. */
    public static native VLMXListRootRepoResult listRootRepo(VLMXContext context);

    /** The labels of the context's mainline. */
    public static native VLMXGetLabelsResult getLabels(VLMXContext context, boolean showHidden,
            String owner, boolean global);

    /** Creates a label of the context's mainline. */
    public static native VLMXResult createlabel(VLMXContext context, String labelName,
            String labelDescription, boolean global, boolean hidden);

    /** Puts the label on the given version of the file. */
    public static native VLMXResult addFileToLabel(VLMXContext context, String repository,
            String filename, String labelName, String comment, int version);

    /** Puts the label on a repository. */
    public static native VLMXResult addRepoToLabel(VLMXContext context, String repository,
            String labelName, String comment, boolean recursive);

    /** Renames a label. */
    public static native VLMXResult renameLabel(VLMXContext context, String oldLabelName,
            String newLabelName);

    /** Deletes a label. */
    public static native VLMXResult deleteLabel(VLMXContext context, String labelName);

    /** Takes the label off a file. */
    public static native VLMXResult removeFileFromLabel(VLMXContext context, String repository,
            String filename, String labelName, String comment);

    /** Takes the label off a repository. */
    public static native VLMXResult removeRepoFromLabel(VLMXContext context, String repository,
            String labelName, String comment, boolean recursive);
    /** The history of the file; action ALL_ACTIONS keeps every kind. */
    public static native VLMXFileHistoryResult fileHistory(VLMXContext context, String repository,
            String filename, boolean workflowActions, boolean customFieldActions,
            eFileAction action);

    /** The history of the file on the days from startDateTime to endDateTime. */
    public static native VLMXFileHistoryResult fileHistoryByDaterange(VLMXContext context,
            String repository, String filename, boolean workflowActions, boolean customFieldActions,
            eFileAction action, java.util.Date startDateTime, java.util.Date endDateTime);

    /** The history of the file for versions startVersion to endVersion (-1: open). */
    public static native VLMXFileHistoryResult fileHistoryByVersion(VLMXContext context,
            String repository, String filename, boolean workflowActions, boolean customFieldActions,
            eFileAction action, int startVersion, int endVersion);

    /** The properties of a file. */
    public static native VLMXFilePropertiesResult fileProperties(VLMXContext context,
            String repository, String file);

    /** The current check-outs of a file. */
    public static native VLMXFileCheckoutInfoResult fileCheckoutInfo(VLMXContext context,
            String repository, String file);

    /** The share state of a file. */
    public static native VLMXFileShareInfoResult fileShareInfo(VLMXContext context,
            String repository, String file);

    /** The properties of a repository. */
    public static native VLMXRepoPropertiesResult repoProperties(VLMXContext context,
            String repository);

    /** The files directly in the repository. */
    public static native VLMXSearchFileResult listFilesInRepo(VLMXContext context,
            String repository);

    /** The sub-repositories directly below the repository. */
    public static native VLMXRepoListResult listSubrepos(VLMXContext context, String repository);

    /** Files whose name matches the wildcard pattern. */
    public static native VLMXSearchFileResult searchFilesByName(VLMXContext context,
            String filename);

    /** Files whose name matches the regular expression. */
    public static native VLMXSearchFileResult searchFilesByRegex(VLMXContext context,
            String filename);

    /** Files checked out by the user ("*": anyone). */
    public static native VLMXSearchFileResult searchFilesByCheckoutUser(VLMXContext context,
            String username);

    /** Files that carry the label. */
    public static native VLMXSearchFileResult searchFilesByLabel(VLMXContext context, String label);

    /** The names of the server's active mainlines. */
    public static native VLMXGetMainlinesResult getMainlines(VLMXContext context);

    /** The child branches of the context's branch. */
    public static native VLMXGetBranchesResult getBranches(VLMXContext context,
            boolean includeHidden);

    /** Creates a branch with the parent's newest versions. */
    public static native VLMXResult createBranch(VLMXContext context, String repository,
            String newBranch, String comment, eVLMXBranchType type, boolean copyCustomFields);

    /** Creates a branch with the parent's versions as they were at the timestamp. */
    public static native VLMXResult createBranchFromTimestamp(VLMXContext context,
            String repository, String newBranch, java.util.Date timestamp,
            boolean includeRemovedFiles, String comment, eVLMXBranchType type,
            boolean copyCustomFields);

    /** Creates a branch with the parent's versions that carry the label. */
    public static native VLMXResult createBranchFromLabel(VLMXContext context, String repository,
            String newBranch, String labelName, boolean includeRemovedFiles, String comment,
            eVLMXBranchType type, boolean copyCustomFields);

    /** Renames the context's branch. */
    public static native VLMXResult renameBranch(VLMXContext context, String newBranch,
            String comment);

    /** Removes (permanent: destroys) the context's branch. */
    public static native VLMXResult removeBranch(VLMXContext context, String comment,
            boolean permanent, String username);

    /** Restores the removed context branch. */
    public static native VLMXResult restoreBranch(VLMXContext context, String comment,
            String username);

    /** Promotes the context's branch to its parent. */
    public static native VLMXResult promoteBranch(VLMXContext context, String label, String comment,
            boolean skipServerAutoMerge, boolean ignoreBrokenShareWarnings);

    /** Promotes one file. */
    public static native VLMXResult promoteFile(VLMXContext context, String repository,
            String filename, String label, String comment, boolean skipServerAutoMerge,
            boolean ignoreBrokenShareWarnings);

    /** Promotes a repository. */
    public static native VLMXResult promoteRepository(VLMXContext context, String repository,
            String label, String comment, boolean recursive, boolean skipServerAutoMerge,
            boolean ignoreBrokenShareWarnings);

    /** Rebases the context's branch from the parent's newest versions. */
    public static native VLMXResult rebaseBranch(VLMXContext context, String comment,
            String labelToApply, boolean skipServerAutoMerge, boolean ignoreBrokenShareWarnings);

    /** Rebases the context's branch from the parent as it was at the timestamp. */
    public static native VLMXResult rebaseBranchFromTimestamp(VLMXContext context,
            java.util.Date timestamp, String comment, String labelToApply,
            boolean skipServerAutoMerge, boolean ignoreBrokenShareWarnings);

    /** Rebases the context's branch from the parent's labelled versions. */
    public static native VLMXResult rebaseBranchFromlabel(VLMXContext context, String label,
            String comment, String labelToApply, boolean skipServerAutoMerge,
            boolean ignoreBrokenShareWarnings);

    /** Rebases the context's branch from a snapshot branch. */
    public static native VLMXResult rebaseBranchFromSnapshot(VLMXContext context,
            String snapshotBranch, String comment, String labelToApply, boolean skipServerAutoMerge,
            boolean ignoreBrokenShareWarnings);

    /** Rebases one file from the parent's newest version. */
    public static native VLMXResult rebaseFile(VLMXContext context, String repository,
            String filename, String comment, boolean skipServerAutoMerge,
            boolean ignoreBrokenShareWarnings, String labelToApply);

    /** Rebases one file from the parent as it was at the timestamp. */
    public static native VLMXResult rebaseFileFromTimestamp(VLMXContext context, String repository,
            String filename, java.util.Date timestamp, String comment, boolean skipServerAutoMerge,
            boolean ignoreBrokenShareWarnings, String labelToApply);

    /** Rebases one file from the parent's labelled version. */
    public static native VLMXResult rebaseFileFromLabel(VLMXContext context, String repository,
            String filename, String label, String comment, boolean skipServerAutoMerge,
            boolean ignoreBrokenShareWarnings, String labelToApply);

    /** Rebases one file from a snapshot branch. */
    public static native VLMXResult rebaseFileFromSnapshot(VLMXContext context, String repository,
            String filename, String snapshotBranch, String comment, boolean skipServerAutoMerge,
            boolean ignoreBrokenShareWarnings, String labelToApply);

    /** Breaks the shares of one file in the context's branch. */
    public static native VLMXResult breakShare(VLMXContext context, String repository,
            String filename, String comment);

    /** Breaks the shares of the repository's files. */
    public static native VLMXResult breakShareByRepo(VLMXContext context, String repository,
            String comment, boolean recursive);

    /** Shares one file into destRepository. */
    public static native VLMXResult shareFile(VLMXContext context, String repository,
            String filename, String destRepository, String comment);

    /** Shares the repository's files into destRepository. */
    public static native VLMXResult shareRepository(VLMXContext context, String repository,
            String destRepository, String comment, boolean recursive);

    /** Makes a new version of the file with the content of an earlier one. */
    public static native VLMXResult rollbackFile(VLMXContext context, String repository,
            String filename, String comment, int version);

    /** Undoes the check-out of one file. */
    public static native VLMXResult undoCheckout(VLMXContext context, String repository,
            String filename);

    /** Creates a user of the server; a null emailType is refused. */
    public static native VLMXResult addUser(VLMXContext context, String username, String password,
            String firstName, String lastName, String middleInitials, String company,
            eEmailType emailType, String emailAddress, String phoneNumber, String address,
            String notes);

    /** Makes a user of the global user list a user of the server. */
    public static native VLMXResult retrieveUser(VLMXContext context, String username);

    /** Creates a repository below parentRepository. */
    public static native VLMXResult createRepo(VLMXContext context, String parentRepository,
            String newRepository, String comment, int changeListID);

    /** Renames a file of the repository. */
    public static native VLMXResult renameFile(VLMXContext context, String repository,
            String oldFilename, String newFilename, String comment, int changeListID);

    /** Renames a repository. */
    public static native VLMXResult renameRepo(VLMXContext context, String oldRepository,
            String newRepository, String comment, int changeListID);

    /** Removes (permanent: destroys) files of the repository. */
    public static native VLMXResult deleteFile(VLMXContext context, String repository,
            String filename, String comment, boolean permanent, int changeListID);

    /** Removes (permanent: destroys) a repository. */
    public static native VLMXResult deleteRepo(VLMXContext context, String repository,
            String comment, boolean permanent, boolean recursive, int changeListID);

    /** Restores a removed file. */
    public static native VLMXResult restoreFile(VLMXContext context, String repository,
            String filename, String comment);

    /** Restores a removed repository. */
    public static native VLMXResult restoreRepo(VLMXContext context, String repository,
            String comment, boolean recursive);

    /** Adds the local file to the repository; options may be null (automatic type, no label). */
    public static native VLMXResult addFile(VLMXContext context, String repository,
            String localfile, String comment, AddOptions options, int changeListID);

    /** Adds the local directory as a repository below repository. */
    public static native VLMXResult addDirectory(VLMXContext context, String repository,
            String localDirectory, String comment, boolean recursive, int changeListID);

    /** Creates a pending changelist; the result's changeListID is its id (0 on failure). */
    public static native VLMXCreateChangelistResult createChangelist(VLMXContext context,
            String changeListName);

    /** Commits the pending changelist: its recorded operations are carried out. */
    public static native VLMXResult commitChangelist(VLMXContext context, int changeListID);

    /** A page (1-based; 0 is the first) of the committed changelists, newest first. */
    public static native VLMXGetChangelistsResult getCommittedChangelists(VLMXContext context,
            int pageNum);

    /** A page of the user's committed changelists. */
    public static native VLMXGetChangelistsResult getCommitedChangelistsForUser(
            VLMXContext context, String user, int pageNum);

    /** The pending changelists. */
    public static native VLMXGetChangelistsResult getPendingChangelists(VLMXContext context);

    /** The user's pending changelists. */
    public static native VLMXGetChangelistsResult getPendingChangelistsForUser(
            VLMXContext context, String user);
}
