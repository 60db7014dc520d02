#pragma once
// The stand-in server's check-in road on its repository: file lists that hold only the files
// checked out (to the named user) when the request asks for that, with the user's working
// directory as the check-out place of the user's own, and check-in uploads (0x629) that
// become the file's next version when the content changed. A check-in by a user who does not
// hold the check-out is refused with status 53, of a file it does not hold with 6; an upload
// whose body did not arrive whole is refused and changes nothing. Undo check-out (0x62A) is
// TestServerCheckout's.

#include <cstdint>
#include <functional>
#include <string>

#include "testserver/TestServerOutcome.h"
#include "testserver/TestServerRepository.h"

class CQMRequest;
class CSCMChangelistCheckInEvent;
class TestServerSession;

class TestServerCheckin {
public:
    // The user of a request comes from userOf (session id to user name).
    TestServerCheckin(TestServerRepository& repository,
                      std::function<std::string(uint32_t)> userOf);

    void AnswerFileList(TestServerSession& session, CQMRequest& request);
    void AnswerCheckin(TestServerSession& session, CQMRequest& request);
    // The check-in itself, as the request and a committed changelist carry it out: the user
    // must hold the check-out unless held says an earlier operation of the same commit did.
    // With content, a new version (made) when it differs from the newest, and the check-out
    // ends unless it is kept; without, only the checks.
    TestServerOutcome Checkin(const CSCMChangelistCheckInEvent& event, const std::string* content,
                              const std::string& user, bool held, RepositoryFileVersion& made);
    // The end of a run of check-ins: nothing is left open, so it is answered OK.
    void AnswerDone(TestServerSession& session, CQMRequest& request);

    // When set, a check-in answer that may carry the stored file returns it.
    bool returnBody = false;

private:
    TestServerRepository& repository;
    std::function<std::string(uint32_t)> userLookup;
};
