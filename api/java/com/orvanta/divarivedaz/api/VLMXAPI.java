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
    //@@MORE
}
