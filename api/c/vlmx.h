/* The exported functions of libvlmx: connect to an SCM server, run operations on its
 * repositories, read the last error. Every function returns an int result code (0 on success,
 * -100..-107 for faults of the interface itself, 1..255 from the commands and the server);
 * vlmx_get_last_error turns a code into its message. Texts in and out are NUL-terminated UTF-8.
 *
 * One process holds at most one session; a caller that calls from several threads serializes
 * its calls.
 *
 * Threads: a call runs on the caller's thread, and so do the status callbacks it makes. Two
 * kinds of work start threads of the library's own, each joined before the call returns: a
 * file body of 1 MiB or more, received (get, check-out) or sent (check-in, add), is written or
 * read on one thread of its own and, on an encrypted connection, deciphered or enciphered on a
 * second, while the caller's thread runs the connection: three threads at once, the caller's
 * counted. A get or check-out of more than one bundle of files writes and links the received
 * files into place on three more, made at the first bundle's links and ended with the call, so
 * with a large body among the files up to six run at once, the caller's counted. No thread
 * outlives the call that started it, and none runs a callback. A failed allocation on one of
 * them fails the call, never the process: a body's thread fails that transfer; a link thread
 * ends the call with -105, the detail naming the files that came and were not placed.
 *
 * Waits: no call waits without a limit. Making the TCP connection waits at most 60 s, a send
 * that makes no progress at most 300 s, and each answer of the server at most 120 s, counted
 * from the last complete message (the bytes of a file body renew it as they arrive; bytes that
 * make no message never do). When the process unloads the library with a session still open,
 * it waits at most 2 s for the answer to its logoff. A wait that runs out fails the call.
 *
 * Plain C (C99 or later) and C++.
 *
 * What the operations leave on disk:
 * - A local directory given to a get or a check-out is created with its missing parents
 *   (mode 0777 less the umask).
 * - A file new to its directory gets the mode a create gives, 0666 less the umask, without its
 *   write bits when it comes read-only (0644 or 0444 under umask 022); while it is received
 *   it is a private temporary file of the owner's alone. A file that replaces a local copy
 *   keeps that copy's mode, less every write bit when it comes read-only, or with the owner's
 *   write bit added when it is to be writable.
 * - A check-out writes the hidden file ".ZeDERUzedirAdiv" into the file's directory (text,
 *   CR LF lines: the branch, the repository, then one line per file with its checksum,
 *   version and time; a new one gets mode 0666 less the umask), and a check-in keeps it up to
 *   date; other clients of the server read and write it too. A get keeps it only in the
 *   working directory the server records for the repository. */
#ifndef VLMX_H
#define VLMX_H

/* The library's version, as its package gives it (vlmx.pc, find_package(vlmx)): the file is
 * libvlmx.so.<MAJOR>.<MINOR>.<PATCH>. Before 1.0 a new minor version may change the interface,
 * so the soname is libvlmx.so.0.<MINOR>; from 1.0 on it is libvlmx.so.<MAJOR>. The build checks
 * these against the project's version. */
#define VLMX_VERSION_MAJOR 0
#define VLMX_VERSION_MINOR 1
#define VLMX_VERSION_PATCH 0
#define VLMX_VERSION "0.1.0"

#include <stdint.h>

#if defined(VLMX_BUILDING_LIBRARY)
#define VLMX_API __attribute__((visibility("default")))
#else
#define VLMX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Receives each chunk of a running command's result text (UTF-8, CR LF line ends) and the
 * caller's callbackData. The text is valid only during the call. */
typedef void (*VLMXStatusCallback)(const char* text, void* callbackData);

/* Caller-owned: names the session and the mainline and branch to work in. */
typedef struct VLMXContext {
    uint32_t size;  /* sizeof(VLMXContext), set by the caller; the library does not read it */
    int32_t cookie; /* the session id vlmx_connect returned; -1 after vlmx_disconnect */
    const char* mainline;
    const char* branch;
    VLMXStatusCallback statusCallback; /* NULL: results are not shown while they run */
    void* callbackData;                /* handed unchanged to statusCallback */
} VLMXContext;

/* Result codes. Codes 2 to 255 are the server's status codes. */
enum VLMXErrorCode {
    VLMX_OK = 0,
    VLMX_ERR_FAILED = 1,
    VLMX_ERR_INVALID_PARAMETER = -100,
    VLMX_ERR_CONTEXT_NOT_INITIALIZED = -101,
    VLMX_ERR_PROMOTE_NOT_COMPLETED = -102,
    VLMX_ERR_REBASE_NOT_COMPLETED = -103,
    VLMX_ERR_COOKIE_MISMATCH = -104,
    VLMX_ERR_OUT_OF_MEMORY = -105,
    VLMX_ERR_SOCKET_STARTUP = -106,
    VLMX_ERR_ALREADY_CONNECTED = -107
};

/* Connects to host:port and logs in. On success the context's cookie holds the session id and
 * its statusCallback and callbackData are NULL. The password is kept only for the login. A
 * session id 0 from the server (the cookie of a context that never connected) is refused: the
 * call fails with 16 and the connection is closed. */
VLMX_API int vlmx_connect(const char* host, uint32_t port, const char* username,
                          const char* password, VLMXContext* context);

/* Logs off, closes the connection and sets the context's cookie to -1. Called from a status
 * callback while a function runs, it changes nothing and leaves the reason in the detail. */
VLMX_API void vlmx_disconnect(VLMXContext* context);

/* The message of a result code, with the detail of the last call in " : [...]"; NULL when
 * there is nothing to say. Release the text with vlmx_free_string. */
VLMX_API char* vlmx_get_last_error(int code);

/* Releases a text the library returned; NULL is ignored. */
VLMX_API void vlmx_free_string(char* text);

/* Result records.
 *
 * The library allocates the records, arrays and texts it returns; the caller releases each with
 * the vlmx_free_* function of its type, once. Every record begins with its size in bytes:
 * sizeof of its type, written by the library when it allocates the record, and by the caller
 * for the records it owns and passes in (VLMXFile and VLMXRepo of the property functions,
 * ShareInfo). A release function does nothing to a record whose size field holds another value,
 * and ignores NULL records and NULL arrays.
 *
 * Texts are NUL-terminated UTF-8, each in its own block, or NULL where a field says so. Times
 * are seconds since 1970-01-01 00:00:00 UTC; a moment before 1970, or none, is 4294967295.
 * Booleans are 0 or 1.
 *
 * The size field is all a release function can check: pass only what the library returned,
 * never a record, array or text of your own (the library cannot tell those apart, and freeing
 * them is undefined). The release functions of caller-owned records set every pointer they
 * released to NULL, so releasing such a record twice frees nothing twice. */

/* A file of a repository. */
typedef struct VLMXFile {
    uint32_t size;
    char* branch;
    char* repository;
    char* name;
    uint32_t version;
    int64_t lastModified;
    int64_t lastCheckedIn;
    int32_t fileSize;       /* bytes */
    int32_t expandKeywords; /* 0 default, 1 off, 2 on */
    int32_t fileType; /* 2 text, 3 binary, 4 Mac binary, 5 UTF-8 text, 6 UTF-16 text, 7 symlink,
                         0 any other */
    char* state;      /* workflow state, or NULL */
    int32_t isShared;
} VLMXFile;

/* A repository with its counts (-1 where the call does not count). */
typedef struct VLMXRepo {
    uint32_t size;
    char* branch;
    char* repository;
    char* comment; /* NULL when empty */
    int32_t totalFiles;
    int32_t removedFiles;
    int32_t totalSubRepos;
    int32_t removedSubRepos;
} VLMXRepo;

/* A branch of a mainline's tree. */
typedef struct VLMXBranch {
    uint32_t size;
    char* name;
    int32_t isMainline;
    int32_t branchType; /* 0 workspace, 1 baseline, 2 snapshot, 3 mainline */
    int32_t active;
    int32_t cachedOnDemand;
    int32_t frozen;
    int32_t hidden;
    int32_t removed;
    char* owner; /* a workspace's owner; NULL for other branches */
} VLMXBranch;

/* A label of a mainline. */
typedef struct VLMXLabel {
    uint32_t size;
    char* name;
    char* branchName;  /* NULL when empty */
    char* description; /* NULL when empty */
    int64_t created;
    char* owner; /* NULL when empty */
    int32_t hidden;
    int32_t global; /* the label belongs to the whole mainline rather than to one branch */
} VLMXLabel;

/* One operation recorded in a changelist. */
typedef struct ChangelistFile {
    uint32_t size;
    char* repository;
    char* name;
    uint32_t version; /* the version an add or check-in made; 0 for other operations */
    char* action;     /* the operation's name */
    char* comment;    /* NULL when empty */
} ChangelistFile;

/* A changelist with its recorded operations. */
typedef struct Changelist {
    uint32_t size;
    char* name;       /* NULL when empty */
    char* branchName; /* NULL when empty */
    uint32_t changelistID;
    ChangelistFile** files; /* fileCount pointers; a NULL element was not built */
    int32_t fileCount;
    int64_t timestamp;
    char* username; /* NULL when empty */
    char* computer; /* NULL when empty */
} Changelist;

/* One current check-out of a file. */
typedef struct CheckoutInfo {
    uint32_t size;
    char* username;
    int64_t checkoutTime;
    char* location; /* the check-out directory, as the server reports it */
    char* computer;
    uint32_t version;
    int32_t exclusive;
    char* comments; /* NULL when empty */
} CheckoutInfo;

/* One event of a file's history. */
typedef struct FileHistoryItem {
    uint32_t size;
    int32_t action;         /* the event type */
    char* actionBranch;     /* the other branch of the event, or NULL */
    uint32_t actionVersion; /* the version on actionBranch; 0 without one */
    char* username;
    uint32_t version;
    int64_t timestamp;
    char* comment;
} FileHistoryItem;

/* The share state of a file; the caller owns the record. */
typedef struct ShareInfo {
    uint32_t size;
    int32_t isBase;
    char* baseShare;    /* the share base's path; NULL for the base itself */
    char** sharedFiles; /* sharedFileCount texts */
    int32_t sharedFileCount;
} ShareInfo;

/* A string list is an array of count texts. With a count below 1 only the array is released;
 * otherwise every non-NULL text, then the array. */
VLMX_API void vlmx_free_stringlist(char** array, int32_t count);

/* Caller-owned records: releases the texts (and for ShareInfo the shared-file list), sets them
 * to NULL and keeps the record itself. */

/* The texts vlmx_file_properties put into a VLMXFile. */
VLMX_API void vlmx_free_file_props(VLMXFile* file);
/* The texts vlmx_repo_properties put into a VLMXRepo. */
VLMX_API void vlmx_free_repo_props(VLMXRepo* repo);
/* The base path and the shared-file list vlmx_file_share_info put into a ShareInfo. */
VLMX_API void vlmx_free_share_info(ShareInfo* shareInfo);

/* Records the library allocated: releases the record with everything in it. A Changelist
 * takes its files with it. */

/* One check-out record with its texts. */
VLMX_API void vlmx_free_checkoutinfo(CheckoutInfo* checkoutInfo);
/* One history event with its texts. */
VLMX_API void vlmx_free_history_item(FileHistoryItem* item);
/* One recorded operation with its texts; one still in a Changelist's files goes with
 * vlmx_free_changelist instead. */
VLMX_API void vlmx_free_changelist_file(ChangelistFile* file);
/* One changelist with its texts, its files array and every record in it. */
VLMX_API void vlmx_free_changelist(Changelist* changelist);
/* One label with its texts. */
VLMX_API void vlmx_free_label(VLMXLabel* label);
/* One branch with its texts. */
VLMX_API void vlmx_free_branch(VLMXBranch* branch);

/* Arrays of count records the library allocated: each element as its single release function
 * does (NULL elements and elements of another size are left alone; VLMXFile and VLMXRepo
 * elements go with their texts), then the array, also when count is below 1. */

/* The files of vlmx_list_files_in_repo and of the vlmx_search_files_* functions. */
VLMX_API void vlmx_free_file_propslist(VLMXFile** array, int32_t count);
/* The repositories of vlmx_list_subrepos. */
VLMX_API void vlmx_free_repo_propslist(VLMXRepo** array, int32_t count);
/* The check-outs of vlmx_file_checkout_info. */
VLMX_API void vlmx_free_checkoutinfo_list(CheckoutInfo** array, int32_t count);
/* The events of the vlmx_file_history functions. */
VLMX_API void vlmx_free_history_itemlist(FileHistoryItem** array, int32_t count);
/* The changelists of the changelist listings, each with its files. */
VLMX_API void vlmx_free_changelist_list(Changelist** array, int32_t count);
/* The labels of vlmx_get_labels. */
VLMX_API void vlmx_free_labellist(VLMXLabel** array, int32_t count);
/* The branches of vlmx_get_branches. */
VLMX_API void vlmx_free_branchlist(VLMXBranch** array, int32_t count);

/* Getting files.
 *
 * The get functions copy files of the repository (a path such as "Mainline/src") on the
 * context's branch from the server into the local directory localPath or localDir, which the
 * caller must give. Every listed file is fetched and replaces a local copy, changed or not; a
 * newest get deletes the local copies of files removed on the server. The files come
 * read-only unless makeWriteable is set. Their local time is given by type. A flag is true
 * when it is not 0; type is a VLMXTimestampType, and any other value fails with -100, the
 * detail naming the parameter. A timestamp is seconds since 1970-01-01 00:00:00 UTC.
 * A file the local disk refuses (full, or past the process's file size limit) fails the call
 * (1), the detail naming its local path and the system's reason; the other files still come,
 * and the session goes on.
 *
 * The functions that get one file write its version into *version when version is not NULL:
 * the number the server's version text begins with, or 0 when it begins with none that fits 32
 * bits, and 0 when the name is a pattern ("m1*") that fetched several files (all of them are
 * fetched). A name or pattern that matches no file fails (1), the detail naming it. On failure
 * *version keeps its value. */

/* The local time a got file receives. */
typedef enum VLMXTimestampType {
    VLMX_TIMESTAMP_CURRENT = 0,  /* the time of the get */
    VLMX_TIMESTAMP_MODIFIED = 1, /* the file's modification time as recorded on the server */
    VLMX_TIMESTAMP_CHECKIN = 2   /* the time the version was checked in */
} VLMXTimestampType;

/* One file: the newest version when version is NULL or *version is 0, else version *version. */
VLMX_API int vlmx_get_file(VLMXContext* context, const char* repository, const char* filename,
                           const char* localPath, VLMXTimestampType type, uint32_t* version,
                           int makeWriteable);
/* One file at the version that carries the label. */
VLMX_API int vlmx_get_file_by_label(VLMXContext* context, const char* repository,
                                    const char* filename, const char* localPath,
                                    VLMXTimestampType type, const char* label, uint32_t* version,
                                    int makeWriteable);
/* One file at the version that was current at the timestamp. */
VLMX_API int vlmx_get_file_by_timestamp(VLMXContext* context, const char* repository,
                                        const char* filename, const char* localPath,
                                        int64_t timestamp, VLMXTimestampType type,
                                        uint32_t* version, int makeWriteable);
/* The newest files of the repository, and of its subrepositories when recursive is set. */
VLMX_API int vlmx_get_repo(VLMXContext* context, const char* repository, const char* localDir,
                           int recursive, VLMXTimestampType type, int makeWriteable);
/* The files of the repository that carry the label, removed files included. */
VLMX_API int vlmx_get_repo_by_label(VLMXContext* context, const char* repository,
                                    const char* localDir, VLMXTimestampType type, const char* label,
                                    int recursive, int makeWriteable);
/* The files of the repository as they were at the timestamp; files removed since then too
 * when includeRemovedFiles is set. */
VLMX_API int vlmx_get_repo_by_timestamp(VLMXContext* context, const char* repository,
                                        const char* localDir, int64_t timestamp, int recursive,
                                        VLMXTimestampType type, int makeWriteable,
                                        int includeRemovedFiles);

/* Checking out and in.
 *
 * Both work on one file of the repository on the context's branch. changeListID 0 names no
 * changelist; any other value names the pending changelist the operation is recorded in. A NULL
 * options pointer means every field 0 and no label; the size fields are not read. Result lines
 * reach the caller only through the context's status callback. */

/* Caller-owned options of vlmx_checkout. */
typedef struct CheckoutOptions {
    uint32_t size;
    int32_t exclusive;     /* non-zero: an exclusive check-out */
    int32_t timestampType; /* a VLMXTimestampType; any other value acts as the current time */
    uint32_t version;      /* the version to check out; 0 for the current one */
} CheckoutOptions;

/* Checks the file out into localPath (created with its missing parents when absent), always
 * fetching its content and replacing a local copy without a question. A file checked out on
 * the server whose content the local disk refuses is named in the detail, as for a get. */
VLMX_API int vlmx_checkout(VLMXContext* context, const char* repository, const char* filename,
                           const char* localPath, const char* comment, CheckoutOptions* opts,
                           uint32_t changeListID);

/* Caller-owned options of vlmx_checkin. */
typedef struct CheckinOptions {
    uint32_t size;
    int32_t forceWithoutMerge;        /* non-zero: check in without the server's merge */
    int32_t keepCheckedOut;           /* non-zero: the file stays checked out and writable */
    int32_t updateVersionIfNoChanges; /* non-zero: a new version even for an unchanged file */
    char* label;                      /* UTF-8 label for the checked-in version, or NULL */
} CheckinOptions;

/* Checks in the file localFile names: its directory and name are split at the last "\" or
 * "/". The file is not sent back: it becomes read-only unless keepCheckedOut is set. A file
 * the hidden file records as merged with another version than the server's current one is not
 * checked in unless forceWithoutMerge is set: the call fails naming it, since nobody can be
 * asked whether to go on. */
VLMX_API int vlmx_checkin(VLMXContext* context, const char* repository, const char* localFile,
                          const char* comment, CheckinOptions* opts, uint32_t changeListID);

/* Files and repositories.
 *
 * Each works on the context's branch; none returns records: the result code is the whole
 * answer. changeListID (changeListId) 0 or 0xFFFFFFFF records nothing: the operation is done at
 * once; any other value names the pending changelist the operation is recorded in instead
 * (restoring is never recorded). A repository path is split at its last "/" into the parent
 * and the repository's own name: "Main/Src/Old" is Old in Main/Src. The flags permanent and
 * recursive are true when they are not 0. Nothing is ever asked. */

/* Caller-owned options of vlmx_add_file; the size field is not read. */
typedef struct AddOptions {
    uint32_t size;
    char* state;      /* not read by the library */
    char* label;      /* UTF-8 label for the added version, or NULL */
    int32_t fileType; /* 1 automatic detection, 2 text, 3 binary, 4 Mac binary, 5 UTF-8 text,
                         6 UTF-16 text; any other value goes to the server unchanged (in the
                         request's 16 bits), which decides what it means */
} AddOptions;

/* Adds the local file localfile to the repository (NULL options: automatic detection, no
 * label). The working file is left as it is: nothing is fetched back. A file whose name is not
 * valid UTF-8 or holds a CR or LF is refused, named in the detail, and the call fails. Without
 * a changelist no hidden file is written; recorded in one, the file is marked in its
 * directory's hidden file (a line "SCMChangelistFile=<id>:<name>"; the hidden file is made
 * where there is none), a file the commit would refuse is refused by name, and a mark that
 * cannot be written fails the call naming the file (the server keeps the record). */
VLMX_API int vlmx_add_file(VLMXContext* context, const char* repository, const char* localfile,
                           const char* comment, AddOptions* opts, unsigned int changeListID);
/* Adds the local directory as a repository of its own name below repository, with its files
 * and (when recursive is set) its subdirectories as repositories below it; "dir/" followed by
 * "*" adds only the contents. Names the server's options exclude are left out. An entry that
 * is not a readable file or a directory (a FIFO, a socket, a dangling link), a link to a
 * directory (never walked, also when it is localDirectory itself), an entry whose name below
 * localDirectory is not valid UTF-8 or holds a CR or LF, or a file of 2 GiB or more, is skipped
 * and named in the detail, and the call fails; everything else is still added. */
VLMX_API int vlmx_add_directory(VLMXContext* context, const char* repository,
                                const char* localDirectory, const char* comment, int recursive,
                                unsigned int changeListID);
/* Creates the repository newRepository (a bare name) in parentRepository. */
VLMX_API int vlmx_create_repo(VLMXContext* context, const char* parentRepository,
                              const char* newRepository, const char* comment,
                              unsigned int changeListId);
/* Renames a file of the repository. When the server refuses to rename a shared file within
 * its shares (status 138), the call fails with 138 and the detail "Rename aborted.". */
VLMX_API int vlmx_rename_file(VLMXContext* context, const char* repository, const char* oldFilename,
                              const char* newFilename, const char* comment,
                              unsigned int changeListID);
/* Renames the repository oldRepository; newRepository is the new name, bare or as the full
 * path under the same parent ("Main/A/B" to "C" or to "Main/A/C"). */
VLMX_API int vlmx_rename_repo(VLMXContext* context, const char* oldRepository,
                              const char* newRepository, const char* comment,
                              unsigned int changeListID);
/* Removes a file of the repository, or destroys it for good when permanent is set. filename may
 * be a wildcard pattern ("*" and "?"): every matching file of the repository is removed
 * (not those of its subrepositories); a pattern that matches no file fails with 6. The first
 * file the server refuses ends the call; the files before it stay removed. */
VLMX_API int vlmx_delete_file(VLMXContext* context, const char* repository, const char* filename,
                              const char* comment, int permanent, unsigned int changeListID);
/* Removes (permanent set: destroys) a repository; with recursive set it also removes a
 * repository that still holds files or subrepositories, with all it holds. */
VLMX_API int vlmx_delete_repo(VLMXContext* context, const char* repository, const char* comment,
                              int permanent, int recursive, unsigned int changeListID);
/* Restores a removed file of the repository. */
VLMX_API int vlmx_restore_file(VLMXContext* context, const char* repository, const char* filename,
                               const char* comment);
/* Restores a removed repository; with recursive set, what it held too. */
VLMX_API int vlmx_restore_repo(VLMXContext* context, const char* repository, const char* comment,
                               int recursive);

/* Changelists of the context's mainline.
 *
 * A pending changelist collects check-ins and check-outs (the changeListID of vlmx_checkin and
 * vlmx_checkout) until it is committed. Ids are never 0 or 0xFFFFFFFF: a changelist the server
 * lists with one of them is left out of the listing, and the last-error detail names it.
 * Listings return an array of *count records released with vlmx_free_changelist_list; an empty
 * list stores a new array of no records (release it too). Only an answer that carries no list
 * at all sets *count to 0 and leaves *changelistArray as it was. Committed changelists come
 * 100 a page, the most recently committed first; pageNum is 1-based (0 also asks for the first
 * page). */

/* Creates a pending changelist named changeListName (required) and writes its id into
 * *changeListID. */
VLMX_API int vlmx_create_changelist(VLMXContext* context, const char* changeListName,
                                    uint32_t* changeListID);
/* Has the server carry out the pending changelist: the working files of its check-ins and adds
 * are uploaded, then each working directory is brought up to date from the server's results.
 * Only the files this client recorded for the changelist (its mark in their directory's hidden
 * file, which names the operation's branch and repository) are read, written or removed, never
 * through a link; any other path fails the call naming the operation (nothing is committed
 * when an upload is refused). Recording in a changelist refuses by name a file the commit would
 * refuse.
 * A changelist recorded on another machine is refused. When the server commits but cannot
 * attach to the issue-tracker items the changelist names, the call still succeeds (the commit
 * stands): the server's text goes to the status callback and is the detail that
 * vlmx_get_last_error(0) shows. */
VLMX_API int vlmx_commit_changelist(VLMXContext* context, uint32_t changeListID);
/* The committed changelists of the context's mainline, page pageNum. */
VLMX_API int vlmx_get_committed_changelists(VLMXContext* context, uint32_t pageNum,
                                            Changelist*** changelistArray, int* count);
/* The committed changelists of the context's mainline that user (required) recorded, page
 * pageNum. */
VLMX_API int vlmx_get_committed_changelists_for_user(VLMXContext* context, const char* user,
                                                     uint32_t pageNum,
                                                     Changelist*** changelistArray, int* count);
/* The pending changelists of the context's mainline. */
VLMX_API int vlmx_get_pending_changelists(VLMXContext* context, Changelist*** changelistArray,
                                          int* count);
/* The pending changelists of the context's mainline that user (required) recorded. */
VLMX_API int vlmx_get_pending_changelists_for_user(VLMXContext* context, const char* user,
                                                   Changelist*** changelistArray, int* count);

/* Creates a label of the context's mainline: global to it when global is set, else scoped to
 * the context's branch. A flag of the label functions is true when it is not 0. */
VLMX_API int vlmx_create_label(VLMXContext* context, const char* labelName,
                               const char* labelDescription, int global, int hidden);
/* Renames a label of the context's mainline and branch. */
VLMX_API int vlmx_rename_label(VLMXContext* context, const char* oldLabelName,
                               const char* newLabelName);
/* Deletes a label of the context's mainline and branch; nothing is asked. */
VLMX_API int vlmx_delete_label(VLMXContext* context, const char* labelName);
/* Puts the label on the given version of a file, taking it off its other versions. */
VLMX_API int vlmx_add_file_to_label(VLMXContext* context, const char* repository,
                                    const char* filename, const char* labelName,
                                    const char* comment, unsigned int version);
/* Puts the label on a repository: "a/b/c" labels the item c of "a/b/" ("\\" counts as "/"),
 * a name without separator the repository itself. */
VLMX_API int vlmx_add_repo_to_label(VLMXContext* context, const char* repository,
                                    const char* labelName, const char* comment, int recursive);
/* Takes the label off a file. */
VLMX_API int vlmx_remove_file_from_label(VLMXContext* context, const char* repository,
                                         const char* filename, const char* labelName,
                                         const char* comment);
/* Takes the label off a repository, split as for vlmx_add_repo_to_label. */
VLMX_API int vlmx_remove_repo_from_label(VLMXContext* context, const char* repository,
                                         const char* labelName, const char* comment, int recursive);

/* File history.
 *
 * The history of one file of the repository on the context's branch, in the server's order,
 * as an array of *count records (release it with vlmx_free_history_itemlist). action keeps
 * only the events of that type (AllActions: every type); custom field and workflow state
 * events come only when customFieldActions or workflowActions is set (not 0). An action that
 * is not a VLMXFileAction fails with -100. */

/* The kinds of history events. */
typedef enum VLMXFileAction {
    AllActions = 0,
    AddToRepository = 1,
    AddToBranch = 2,
    AddFromBranch = 3,
    CheckIn = 4,
    Rebase = 5,
    RebaseWithMerge = 6,
    Label = 8,
    AttachToDefect = 9,
    Delete = 10,
    Undelete = 11,
    PromoteToBranch = 12,
    PromoteFromBranchWithMerge = 13,
    PromoteFromBranchWithoutMerge = 14,
    Share = 15,
    BreakShare = 16,
    BranchRenamed = 17,
    BranchRemoved = 18,
    BranchRestored = 19,
    FileRenamed = 20,
    RepoRenamed = 21,
    BranchDestroyed = 22,
    FileDestroyed = 23,
    RepoDestroyed = 24,
    BranchTypeChange = 25,
    BranchOwnerChange = 26,
    RollbackRebase = 27,
    RollbackPromote = 28,
    RollbackFile = 29,
    CustomFieldChanged = 30,
    StateChanged = 31,
    UnLabel = 32
} VLMXFileAction;

/* The whole history. */
VLMX_API int vlmx_file_history(VLMXContext* context, const char* repository, const char* filename,
                               int workflowActions, int customFieldActions, VLMXFileAction action,
                               FileHistoryItem*** historyItems, int* count);
/* The events of the days from the day of startDateTime to the day of endDateTime (seconds
 * since 1970 UTC, days in UTC; -1 leaves that end open). */
VLMX_API int vlmx_file_history_by_daterange(VLMXContext* context, const char* repository,
                                            const char* filename, int workflowActions,
                                            int customFieldActions, VLMXFileAction action,
                                            int64_t startDateTime, int64_t endDateTime,
                                            FileHistoryItem*** historyItems, int* count);
/* The events of versions startVersion to endVersion (-1 leaves that end open); an event
 * without a version counts as version 0. */
VLMX_API int vlmx_file_history_by_version(VLMXContext* context, const char* repository,
                                          const char* filename, int workflowActions,
                                          int customFieldActions, VLMXFileAction action,
                                          int startVersion, int endVersion,
                                          FileHistoryItem*** historyItems, int* count);

/* Properties.
 *
 * The properties of one file or repository of the repository path on the context's branch, as
 * the server holds them; nothing is changed. The caller owns the VLMXFile, VLMXRepo and
 * ShareInfo records and releases their texts with vlmx_free_file_props, vlmx_free_repo_props
 * and vlmx_free_share_info. A record is left as it was when the answer describes no such item
 * (the file functions on a repository path, for instance). */

/* The file's version, dates, size, keyword expansion, type and share flag. */
VLMX_API int vlmx_file_properties(VLMXContext* context, const char* repository, const char* file,
                                  VLMXFile* fileProperties);
/* The repository's notes and its counts of files and direct subrepositories, all and removed. */
VLMX_API int vlmx_repo_properties(VLMXContext* context, const char* repository,
                                  VLMXRepo* repoProperties);
/* The file's current check-outs as an array of *count records (release it with
 * vlmx_free_checkoutinfo_list); with none, *count is 0 and *checkoutInfoArray is not written. */
VLMX_API int vlmx_file_checkout_info(VLMXContext* context, const char* repository, const char* file,
                                     CheckoutInfo*** checkoutInfoArray, int* count);
/* The share state of a shared file or share base, its size field set; the record is left as it
 * was for a file that is neither. */
VLMX_API int vlmx_file_share_info(VLMXContext* context, const char* repository, const char* file,
                                  ShareInfo* shareInfo);
/* Branches.
 *
 * A new branch is made from the context's branch (its mainline when the branch is NULL; a
 * branch that is an empty text names no parent) for the repository, a full path such as
 * "Mainline/src". The other functions work on the context's branch within the root
 * repository its record names. A flag is true when it is not 0. A timestamp is seconds since
 * 1970-01-01 00:00:00 UTC; one the calendar cannot hold is refused. */

/* The kind of a new branch. */
typedef enum VLMXBranchType {
    VLMX_BRANCH_WORKSPACE = 0,
    VLMX_BRANCH_BASELINE = 1,
    VLMX_BRANCH_SNAPSHOT = 2, /* always takes its custom field values from the parent */
    VLMX_BRANCH_MAINLINE = 3
} VLMXBranchType;

/* A branch with the parent's newest file versions; copyCustomFields takes the parent's custom
 * field values instead of the defaults. */
VLMX_API int vlmx_create_branch(VLMXContext* context, const char* repository, const char* newBranch,
                                const char* comment, VLMXBranchType type, int copyCustomFields);
/* A branch with the parent's file versions that carry the label; removed files among them
 * only when includeRemovedFiles is set. */
VLMX_API int vlmx_create_branch_from_label(VLMXContext* context, const char* repository,
                                           const char* newBranch, const char* labelName,
                                           int includeRemovedFiles, const char* comment,
                                           VLMXBranchType type, int copyCustomFields);
/* A branch with the parent's file versions as they were at the timestamp. */
VLMX_API int vlmx_create_branch_from_timestamp(VLMXContext* context, const char* repository,
                                               const char* newBranch, int64_t timestamp,
                                               int includeRemovedFiles, const char* comment,
                                               VLMXBranchType type, int copyCustomFields);
/* Gives the context's branch a new name. */
VLMX_API int vlmx_rename_branch(VLMXContext* context, const char* newBranch, const char* comment);
/* Removes the context's branch; permanent destroys it for good, without a question. username
 * names a workspace branch's owner (NULL or empty: none). */
VLMX_API int vlmx_remove_branch(VLMXContext* context, const char* comment, int permanent,
                                const char* username);
/* Brings the removed context branch back. */
VLMX_API int vlmx_restore_branch(VLMXContext* context, const char* comment, const char* username);

/* Promote and rebase.
 *
 * A promote carries the changes of the context's branch up to its parent; a rebase brings the
 * parent's changes (its newest versions, those of a label, of a snapshot branch or of a
 * timestamp) into the context's branch. label and labelToApply name a label put on the
 * promoted or rebased files (NULL or empty: none). When the server reports an entry that was
 * not promoted or rebased, the result is VLMX_ERR_PROMOTE_NOT_COMPLETED or
 * VLMX_ERR_REBASE_NOT_COMPLETED and the last-error detail holds one line per entry ("path:
 * status   action"). A broken share counts as done when ignoreBrokenShareWarnings is set.
 * skipServerAutoMerge asks the server not to merge by itself. A flag is true when it is not
 * 0. */

/* The whole branch, within its root repository. */
VLMX_API int vlmx_promote_branch(VLMXContext* context, const char* label, const char* comment,
                                 int skipServerAutoMerge, int ignoreBrokenShareWarnings);
/* One file of the repository. */
VLMX_API int vlmx_promote_file(VLMXContext* context, const char* repository, const char* filename,
                               const char* label, const char* comment, int skipServerAutoMerge,
                               int ignoreBrokenShareWarnings);
/* The repository, and its subrepositories when recursive is set. */
VLMX_API int vlmx_promote_repository(VLMXContext* context, const char* repository,
                                     const char* label, const char* comment, int recursive,
                                     int skipServerAutoMerge, int ignoreBrokenShareWarnings);
/* The whole branch, within its root repository, from the parent's newest versions. */
VLMX_API int vlmx_rebase_branch(VLMXContext* context, const char* comment, const char* labelToApply,
                                int skipServerAutoMerge, int ignoreBrokenShareWarnings);
/* The whole branch, from the parent's versions as they were at the timestamp (seconds since
 * 1970-01-01 00:00:00 UTC). */
VLMX_API int vlmx_rebase_branch_from_timestamp(VLMXContext* context, int64_t timestamp,
                                               const char* comment, const char* labelToApply,
                                               int skipServerAutoMerge,
                                               int ignoreBrokenShareWarnings);
/* The whole branch, from the parent's versions that carry the label. */
VLMX_API int vlmx_rebase_branch_from_label(VLMXContext* context, const char* label,
                                           const char* comment, const char* labelToApply,
                                           int skipServerAutoMerge, int ignoreBrokenShareWarnings);
/* The whole branch, from the versions of the snapshot branch snapshotBranch. */
VLMX_API int vlmx_rebase_branch_from_snapshot(VLMXContext* context, const char* snapshotBranch,
                                              const char* comment, const char* labelToApply,
                                              int skipServerAutoMerge,
                                              int ignoreBrokenShareWarnings);
/* One file of the repository, from the parent's newest versions. */
VLMX_API int vlmx_rebase_file(VLMXContext* context, const char* repository, const char* filename,
                              const char* comment, int skipServerAutoMerge,
                              int ignoreBrokenShareWarnings, const char* labelToApply);
/* One file of the repository, from the parent's version that was current at the timestamp. */
VLMX_API int vlmx_rebase_file_from_timestamp(VLMXContext* context, const char* repository,
                                             const char* filename, int64_t timestamp,
                                             const char* comment, int skipServerAutoMerge,
                                             int ignoreBrokenShareWarnings,
                                             const char* labelToApply);
/* One file of the repository, from the parent's version that carries the label. */
VLMX_API int vlmx_rebase_file_from_label(VLMXContext* context, const char* repository,
                                         const char* filename, const char* label,
                                         const char* comment, int skipServerAutoMerge,
                                         int ignoreBrokenShareWarnings, const char* labelToApply);
/* One file of the repository, from its version in the snapshot branch snapshotBranch. */
VLMX_API int vlmx_rebase_file_from_snapshot(VLMXContext* context, const char* repository,
                                            const char* filename, const char* snapshotBranch,
                                            const char* comment, int skipServerAutoMerge,
                                            int ignoreBrokenShareWarnings,
                                            const char* labelToApply);

/* Sharing, rollback and undoing a check-out.
 *
 * Each works on the context's branch; a NULL comment is none. Nothing is asked: the call is
 * the caller's answer. A recursive flag is true when it is not 0. */

/* Undoes the check-out of one file of the repository; the local copy is left as it is, also
 * when it was checked out to another location of the same user. */
VLMX_API int vlmx_undo_checkout(VLMXContext* context, const char* repository, const char* filename);
/* Makes a new version of the file with the content of the given earlier version. */
VLMX_API int vlmx_rollback_file(VLMXContext* context, const char* repository, const char* filename,
                                const char* comment, unsigned int version);
/* Breaks the shares of one file of the repository, in the context's branch only: the
 * repository gets a copy of its own; "/" as filename breaks the shares of the repository's
 * files. */
VLMX_API int vlmx_break_share(VLMXContext* context, const char* repository, const char* filename,
                              const char* comment);
/* Breaks the shares of the files of the repository (and of its subrepositories when
 * recursive is set), in the context's branch only. */
VLMX_API int vlmx_break_share_by_repo(VLMXContext* context, const char* repository,
                                      const char* comment, int recursive);
/* Shares one file of the repository into destRepository of the same branch: both then hold
 * the one file, until the share is broken. */
VLMX_API int vlmx_share_file(VLMXContext* context, const char* repository, const char* filename,
                             const char* destRepository, const char* comment);
/* Shares every file of the repository (and its subrepositories when recursive is set) into
 * destRepository. */
VLMX_API int vlmx_share_repository(VLMXContext* context, const char* repository,
                                   const char* destRepository, const char* comment, int recursive);

/* Users. */

/* The kind of a user's e-mail address. */
typedef enum VLMXEmailType { Internet = 1, MAPI = 2 } VLMXEmailType;

/* Creates a user of the server who logs in with username and password (both required, as are
 * firstName and lastName; the other texts may be NULL or empty). The password is also the
 * user's issue-tracker password, the user name the issue-tracker login; the library keeps no
 * copy of either after the call. An empty phoneNumber or emailAddress adds none. Names longer
 * than 32 bytes are cut by the server. */
VLMX_API int vlmx_add_user(VLMXContext* context, const char* username, const char* password,
                           const char* firstName, const char* lastName, const char* middleInitials,
                           const char* company, VLMXEmailType emailType, const char* emailAddress,
                           const char* phoneNumber, const char* address, const char* notes);
/* Makes the user of the server's global user list a user of the server; 86 when it is one
 * already. */
VLMX_API int vlmx_retrieve_user(VLMXContext* context, const char* username);

/* The root repository of the context's branch, or of its mainline when the context's branch is
 * NULL or empty, into *rootRepository (release it with vlmx_free_string). The mainline whose
 * record names no root repository answers with its own name; any other branch whose record
 * names none answers 0 with *rootRepository NULL. */
VLMX_API int vlmx_list_root_repo(VLMXContext* context, char** rootRepository);

/* Listing and searching.
 *
 * The file functions answer an array of *count records (release it with
 * vlmx_free_file_propslist or vlmx_free_repo_propslist); when the server's answer carries no
 * list they return 0 and leave both out-parameters as they were. Repository entries and files
 * removed on the server are never among the files. The searches look through the whole
 * context branch below its root repository. */

/* The files directly in the repository of the context's branch ("Main/src"; a name without "/"
 * is taken from the root, "/Main"). */
VLMX_API int vlmx_list_files_in_repo(VLMXContext* context, const char* repository,
                                     VLMXFile*** fileArray, int* count);
/* The sub-repositories directly below the repository; the repository itself is never among
 * them, whatever case the server spells it in. The counts of the records are -1. */
VLMX_API int vlmx_list_subrepos(VLMXContext* context, const char* repository,
                                VLMXRepo*** subRepoArray, int* count);
/* Files whose name matches filename ("*" and "?" wildcards; "\" counts as "/"). */
VLMX_API int vlmx_search_files_by_name(VLMXContext* context, const char* filename,
                                       VLMXFile*** fileArray, int* count);
/* Files whose name matches the regular expression, passed unchanged: literals, ".", "[...]",
 * "^", "$", "(...)", "|", "*", "+", "?", "{m,n}" (m, n up to 255) and the escapes \d \w \s
 * (and their capitals) \t \n. The expression is checked first and matched in time linear in
 * the name; a pattern that does not compile returns -100 with the reason as the detail. */
VLMX_API int vlmx_search_files_by_regex(VLMXContext* context, const char* filename,
                                        VLMXFile*** fileArray, int* count);
/* Files checked out by the user ("*": by anyone). An empty or NULL username returns -100
 * before anything else is checked. Unlike the other functions, this one and
 * vlmx_search_files_by_label write the live session id into the context's cookie on every
 * return with a non-NULL context, -104 included: after a cookie mismatch the next call with
 * the same context passes the cookie check. */
VLMX_API int vlmx_search_files_by_checkout_user(VLMXContext* context, const char* username,
                                                VLMXFile*** fileArray, int* count);
/* Files that carry the label; the cookie is handled as by vlmx_search_files_by_checkout_user. */
VLMX_API int vlmx_search_files_by_label(VLMXContext* context, const char* label,
                                        VLMXFile*** fileArray, int* count);
/* The names of the server's active mainlines (release with vlmx_free_stringlist). */
VLMX_API int vlmx_get_mainlines(VLMXContext* context, char*** mainlineArray, int* count);
/* The child branches of the context's branch (release with vlmx_free_branchlist); with a NULL
 * branch in the context, the mainline's own record alone. Hidden branches only when
 * includeHidden is not 0. A workspace whose owner the server does not list has an empty
 * owner text. A branch the server does not know returns its error. */
VLMX_API int vlmx_get_branches(VLMXContext* context, int includeHidden, VLMXBranch*** branchArray,
                               int* count);

/* The labels of the context's mainline (release with vlmx_free_labellist): with owner not
 * NULL or empty only that owner's (compared exactly, case included); hidden ones only when
 * showHidden is set; with global set only labels of the whole mainline (no branch, and a
 * branch name beginning "Global for mainline"). A flag is true when it is not 0. When the server's
 * answer carries no list, 0 is returned and the out-parameters are left as they were. */
VLMX_API int vlmx_get_labels(VLMXContext* context, int showHidden, const char* owner, int global,
                             VLMXLabel*** labelArray, int* count);

#ifdef __cplusplus
}
#endif

#endif /* VLMX_H */
