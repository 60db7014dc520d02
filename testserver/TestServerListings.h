#pragma once
// The stand-in server's answers to the listing requests: the mainline names (0x60A), the
// branch tree of a mainline (0x61F, found by the first component of the repository path) and
// the properties of one branch of that tree (0x646, found by name ignoring case; an unknown one
// is refused with status 45). A test fills the records it wants listed; Clear empties them. The
// user summaries are TestServerServices'.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CSCMBranch;
class CQMRequest;
class TestServerSession;

class TestServerListings {
public:
    TestServerListings();
    ~TestServerListings();

    // Mainlines: the active ones are listed always, the inactive ones when asked for.
    void AddMainline(const std::string& name, bool inactive = false);
    // The branch record goes to the tree of that mainline, in the order added.
    void AddBranch(const std::string& mainline, const CSCMBranch& branch);
    // Runs change on the record of that name (ignoring case) in the mainline's tree, or takes
    // the record out of the tree; false when the tree holds none.
    bool ChangeBranch(const std::string& mainline, const std::string& name,
                      const std::function<void(CSCMBranch&)>& change);
    bool DropBranch(const std::string& mainline, const std::string& name);
    void Clear();

    void AnswerMainlines(TestServerSession& session, CQMRequest& request);
    void AnswerBranches(TestServerSession& session, CQMRequest& request);
    void AnswerBranchProperties(TestServerSession& session, CQMRequest& request);
    // Where a branch of a tree takes its security from (0x647): the mode its properties show
    // from then on; a mainline cannot inherit, an unknown branch is refused with status 45.
    void AnswerSetBranchProperties(TestServerSession& session, CQMRequest& request);

private:
    struct Mainline {
        std::string name;
        bool inactive = false;
    };

    std::mutex mutex;
    std::vector<Mainline> mainlines;
    std::map<std::string, std::vector<std::unique_ptr<CSCMBranch>>> trees;
    // Security modes set by 0x647, by mainline "|" branch in lower case; unset: all branches.
    std::map<std::string, uint32_t> securityModes;
};
