#pragma once
// The stand-in server's branch tree: each branch with its mainline, parent, type and the
// repository it was made for, over the repository's files. Its answers change the tree and the
// files: create (0x61D) from the parent's newest versions, a label's or a moment's; rename
// (0x656); remove or destroy (0x61E); restore (0x65B); and promote (0x635), rebase (0x621) and
// rebase-file (0x634), whose answers list per file the status and action codes of what was
// done. Each change goes to the listings' records too, which answer the branch tree and the
// branch properties (a removed branch is listed as deleted). A test can script the codes of
// one entry. Branches the repository holds without a record here (made with
// TestServerRepository::AddBranch) count as workspaces of their mainline.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CQMRequest;
class TestServerListings;
class TestServerRepository;
class TestServerSession;

class TestServerBranches {
public:
    // The result codes the answers use.
    static constexpr uint32_t kPromoted = 0;
    static constexpr uint32_t kRebased = 1;
    static constexpr uint32_t kNothingToDo = 2;
    static constexpr uint32_t kCouldNotPromote = 4;
    static constexpr uint32_t kCouldNotRebase = 5;
    static constexpr uint32_t kShareBroken = 6;
    static constexpr uint32_t kModifiedFile = 0;
    static constexpr uint32_t kRequiresMerge = 2;
    static constexpr uint32_t kNewItem = 6;
    static constexpr uint32_t kBrokeShare = 21;
    static constexpr uint16_t kMainlineType = 3;

    struct BranchRecord {
        std::string mainline;
        std::string parent;          // the mainline's is itself
        uint16_t type = 0;           // 0 workspace, 1 baseline, 2 snapshot, 3 mainline
        std::string rootRepository;  // the repository it was made for; empty for a mainline
        uint32_t id = 0;             // 0 for a mainline
        bool removed = false;
    };

    TestServerBranches(TestServerRepository& repository, TestServerListings& listings);

    // The record of a branch the repository holds (or held, when removed).
    bool Find(const std::string& branch, BranchRecord& out) const;
    // The next promote or rebase answer that lists the file or repository (a full path such
    // as "Main/src/a.c") reports these codes for it, and leaves it as it is.
    void ScriptEntry(const std::string& fullPath, uint32_t status, uint32_t action);

    void AnswerAdd(TestServerSession& session, CQMRequest& request);
    void AnswerRename(TestServerSession& session, CQMRequest& request);
    void AnswerRemove(TestServerSession& session, CQMRequest& request);
    void AnswerRestore(TestServerSession& session, CQMRequest& request);
    void AnswerPromote(TestServerSession& session, CQMRequest& request);
    void AnswerRebaseBranch(TestServerSession& session, CQMRequest& request);
    void AnswerRebaseFile(TestServerSession& session, CQMRequest& request);

private:
    struct Scripted {
        uint32_t status;
        uint32_t action;
    };
    // What a promote or rebase does: from which branch into which, where, from which versions.
    struct MergeAsk;
    using Lock = std::lock_guard<std::mutex>;

    // The record, made for a branch the repository holds without one; null when neither knows
    // it. Under the lock.
    BranchRecord* Lookup(const std::string& branch);
    void AnswerMerge(TestServerSession& session, CQMRequest& request, const MergeAsk& ask);

    TestServerRepository& repository;
    TestServerListings& listings;
    mutable std::mutex mutex;
    std::map<std::string, BranchRecord> records;
    std::map<std::string, Scripted> scripted;  // by full path
    uint32_t nextId = 100;
};
