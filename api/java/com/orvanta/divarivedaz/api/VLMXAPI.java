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
}
