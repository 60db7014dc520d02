#pragma once
// The stand-in server's repository in memory: mainlines (each with its uuid) and their
// branches, repositories by branch and path ("Main/src", no leading "/"), each with an id and
// the users' working directories, and files with their versions (content, times, labels), the
// removed mark and the check-out user. It answers get-file (0x616) from it: a file it does not
// hold goes to the fallback handler (the named-file store, with its proxy redirect) or is
// refused as missing; a version it does not have is refused as invalid. The file list (0x615)
// is answered by the check-in road over List (a listing names each listed repository, then
// its files, then, unless it goes down the tree, its direct sub-repositories).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testserver/TestServerContent.h"

class CQMRequest;
class CQMRequestFileTransferResponse;
class CSCMFileList;
class CSCMRequestGetFileList;
class TestServer;
class TestServerSession;

struct RepositoryFileVersion {
    uint32_t number = 0;
    StoredContent content;  // shared by the copies of the version
    double modified = 0;    // COVDateTime values
    double checkedIn = 0;
    std::vector<std::string> labels;
    std::string user;     // who checked it in ("" for a seeded version)
    std::string comment;  // the check-in's comment
};

struct RepositoryFileRecord {
    std::vector<RepositoryFileVersion> versions;  // oldest first, numbered from 1
    bool removed = false;
    std::string checkedOutBy;
    bool checkedOutExclusively = false;  // as the check-out's request asked
    // Where the file was checked out to, when not the working directory of its repository:
    // a listing for that user names the location and the mismatch.
    std::string checkedOutTo;

    void HoldCheckout(const std::string& user, bool exclusive) {
        checkedOutBy = user;
        checkedOutExclusively = exclusive;
    }
    void ReleaseCheckout() {
        checkedOutBy.clear();
        checkedOutExclusively = false;
        checkedOutTo.clear();
    }
};

struct RepositoryFolder {
    uint32_t id = 0;
    std::string notes;                                      // the comment it was created with
    std::map<std::string, std::string> workingDirectories;  // by user; "" for every user
    // A shared file is one record held by every repository it is shared into.
    std::map<std::string, std::shared_ptr<RepositoryFileRecord>> files;
};

// A branch's repositories by path ("Main/src", no leading "/").
using RepositoryFolders = std::map<std::string, RepositoryFolder>;

// What one repository holds, as its property record shows it.
struct RepositoryContents {
    std::string notes;
    struct File {
        std::string name;
        bool removed = false;
    };
    std::vector<File> files;
    std::vector<std::string> subRepositories;  // the names of the direct ones
};

class TestServerRepository {
public:
    TestServerRepository();

    // A mainline with its first repository of the same name on the branch of that name.
    void AddMainline(const std::string& name);
    // A branch of the mainline starts as a copy of the mainline's repositories and files.
    bool AddBranch(const std::string& mainline, const std::string& branch);
    // The repository and its missing parents; the mainline comes with it when needed. Notes
    // that are not empty become the repository's own.
    void AddRepository(const std::string& branch, const std::string& path,
                       const std::string& notes = "");
    // A new version (its number returned). Times 0: the repository's clock, a minute a version.
    uint32_t AddVersion(const std::string& branch, const std::string& path, const std::string& name,
                        std::string content, double checkedIn = 0, double modified = 0);
    bool Label(const std::string& branch, const std::string& path, const std::string& name,
               uint32_t version, const std::string& label);
    bool Remove(const std::string& branch, const std::string& path, const std::string& name);
    bool CheckOut(const std::string& branch, const std::string& path, const std::string& name,
                  const std::string& user);
    // As a server set to show removed files: every listing carries them, with their mark,
    // whether the request asks for removed files or not.
    void ListRemovedFiles(bool on);
    // user "" sets the working directory of every user without one of their own.
    void SetWorkingDirectory(const std::string& branch, const std::string& path,
                             const std::string& directory, const std::string& user = "");
    std::string GetMainlineUuid(const std::string& mainline) const;
    uint32_t GetRepositoryId(const std::string& branch, const std::string& path) const;

    // Seed data of the program's --seed directory: every regular file under
    // repository/<mainline>/... becomes a version of that file in the mainline's branch, and a
    // line "repository path=local directory" of the file workdirs sets the working directory
    // of every user. Either may be missing. False with a text on a bad tree or line.
    bool LoadSeed(const std::string& directory, std::string& error);

    // Answers a get-file request; a file it does not hold goes to fallback when there is one.
    void AnswerGetFile(TestServerSession& session, CQMRequest& request,
                       const std::function<void(TestServerSession&, CQMRequest&)>& fallback);

    // Builds the answer list of a file-list request for the user: false with a status when the
    // branch or repository is unknown.
    bool List(const CSCMRequestGetFileList& request, const std::string& user, CSCMFileList& out,
              std::string& mainlineUuid, uint8_t& status, std::string& text) const;

    // For the handlers of other requests on the same files: runs visit on the file at a full
    // repository path ("Main/src/a.c") of a branch ("": the path's mainline) under the lock;
    // false when there is no such file.
    bool VisitFile(const std::string& branch, const std::string& fullPath,
                   const std::function<void(RepositoryFileRecord&)>& visit);
    // For the handlers that work on whole repositories: runs visit on the repositories of a
    // branch under the lock; false when there is no such branch.
    bool VisitBranch(const std::string& branch,
                     const std::function<void(RepositoryFolders&)>& visit);
    // The working directory the repository records for the user (or for every user); false
    // when the branch holds no such repository.
    bool WorkingDirectoryOf(const std::string& branch, const std::string& path,
                            const std::string& user, std::string& out) const;
    // The notes, files and direct sub-repositories of the repository ("" branch: the path's
    // mainline); false when the branch holds no such repository.
    bool Contents(const std::string& branch, const std::string& path,
                  RepositoryContents& out) const;
    // The mainlines, by name.
    std::vector<std::string> Mainlines() const;
    // The branches of the mainline, the mainline's own first.
    std::vector<std::string> BranchesOf(const std::string& mainline) const;
    // Runs visit under the lock on every file that is not removed, of the repository and, when
    // recursive, of the repositories below it, whose name matches the pattern ("*" wildcards;
    // "" matches every file): the number of files visited, -1 when the branch or the
    // repository is unknown.
    int VisitMatching(
        const std::string& branch, const std::string& path, const std::string& pattern,
        bool recursive,
        const std::function<void(const std::string& fullPath, RepositoryFileRecord&)>& visit);
    // A new version of the file with the content, stamped by the repository's clock (call it
    // from a visit, under the lock); its number.
    uint32_t AppendVersion(RepositoryFileRecord& file, std::string content, double checkedIn = 0,
                           double modified = 0);
    // Sets the version's content as the answer's file body, sent from memory; false when it
    // cannot be.
    static bool StageVersion(const RepositoryFileVersion& version,
                             CQMRequestFileTransferResponse& answer);

    // ---- Branch administration (TestServerRepositoryBranches.cpp) ----
    // Which version of each file a branch takes from another: the newest, the newest with the
    // label, or the newest checked in by the moment (a COVDateTime value; 0: none). Removed
    // files come along only with a label or a moment, and then only when includeRemoved.
    struct VersionChoice {
        std::string label;
        double moment = 0;
        bool includeRemoved = true;
    };
    // One file or repository that a merge concerned.
    struct MergeEntry {
        enum Outcome { kCarried, kAdded, kUnchanged, kConflict, kNewRepository };
        std::string repositoryPath;
        std::string name;  // empty for a repository entry
        Outcome outcome = kCarried;
    };
    bool HasBranch(const std::string& branch) const;
    std::string BranchMainline(const std::string& branch) const;
    // A new branch with the parent's repositories and their files, each at the version the
    // choice picks (a file without one is left out); false when the parent is unknown or the
    // child's name is taken.
    bool CopyBranch(const std::string& parent, const std::string& child,
                    const VersionChoice& choice);
    bool RenameBranch(const std::string& from, const std::string& to);
    // A removed branch is kept aside until it is restored; a destroyed one is gone.
    bool RemoveBranch(const std::string& branch, bool destroy);
    bool RestoreBranch(const std::string& branch);
    bool IsRemovedBranch(const std::string& branch) const;
    // Carries the changes of from's files (at the version the choice picks) below the full
    // repository paths into to: a file whose versions in to begin its versions in from gets
    // the rest, a file to lacks is added, and a file changed on both sides is a conflict and
    // stays as it is. A path that names a file reports it unchanged too. Nothing changes in
    // a preview, nor for the files held (full paths). False with a status and text for a
    // branch it lacks or a path from does not hold.
    bool Merge(const std::string& from, const std::string& to,
               const std::vector<std::string>& paths, bool recursive, const VersionChoice& choice,
               bool preview, const std::vector<std::string>& held, std::vector<MergeEntry>& out,
               uint8_t& status, std::string& text);

private:
    struct Branch {
        std::string mainline;
        RepositoryFolders folders;
    };
    using Lock = std::lock_guard<std::recursive_mutex>;

    RepositoryFolder* FindFolder(const std::string& branch, const std::string& path);
    const RepositoryFolder* FindFolder(const std::string& branch, const std::string& path) const;
    RepositoryFileRecord* FindFile(const std::string& branch, const std::string& path,
                                   const std::string& name);
    void ListFolder(const Branch& branch, const std::string& path, const RepositoryFolder& folder,
                    const CSCMRequestGetFileList& request, const std::string& user,
                    const std::string& pattern, CSCMFileList& out) const;
    // The path as the branch spells it: repository names compare ignoring case.
    const std::string* FindFolderPath(const std::string& branch, const std::string& path) const;

    mutable std::recursive_mutex mutex;
    bool listRemoved = false;
    std::map<std::string, std::string> mainlines;  // name to uuid
    std::map<std::string, Branch> branches;
    std::map<std::string, Branch> removedBranches;  // restorable
    uint32_t nextId = 1;
    double clock;
};
