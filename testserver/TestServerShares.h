#pragma once
// The stand-in server's shares and rollbacks on the repository's files. A share (0x63E) makes
// the destination repository hold the source's very file record, so that a check-in, a
// rollback or a check-out through either path shows through the other; breaking the share
// (0x643 in one branch, 0x690 in every branch of the mainline) gives the named repository a
// copy of its own. A rollback (0x64F) makes a new version with an earlier version's content.
// Refusals carry the server's status codes: a repository or file that is not there, a file of
// that name in the destination, a share into the source's own sub-repository, a file that is
// not shared, and the rollback statuses (the current version, a version it does not have, a
// checked-out file).

#include <string>

class CQMRequest;
class TestServerRepository;
class TestServerSession;

class TestServerShares {
public:
    explicit TestServerShares(TestServerRepository& repository);

    void AnswerShare(TestServerSession& session, CQMRequest& request);
    void AnswerBreak(TestServerSession& session, CQMRequest& request);
    void AnswerBreakEverywhere(TestServerSession& session, CQMRequest& request);
    void AnswerRollback(TestServerSession& session, CQMRequest& request);

private:
    // allBranches: every branch of the repository's mainline; recursive ignored then.
    void Break(TestServerSession& session, CQMRequest& request, bool allBranches);

    TestServerRepository& repository;
};
