#pragma once
// The stand-in server's check-outs on the files of its repository: check-out (0x628) marks
// the file checked out by the session's user, exclusively when the request asks so, and sends
// the version's content, or no body when the client names the version it already holds; undo
// check-out (0x62A) and void check-out (0x62B) clear the mark. A file checked out by another user
// is refused with status 93, an undo of a file the user has not checked out with status 53, a file
// it does not hold with 6.

#include <cstdint>
#include <functional>
#include <string>

class CQMRequest;
class TestServerRepository;
class TestServerSession;

class TestServerCheckout {
public:
    // The user of a request comes from userOf (session id to user name).
    TestServerCheckout(TestServerRepository& repository,
                       std::function<std::string(uint32_t)> userOf);

    void AnswerCheckout(TestServerSession& session, CQMRequest& request);
    void AnswerUndo(TestServerSession& session, CQMRequest& request);
    void AnswerVoid(TestServerSession& session, CQMRequest& request);

private:
    // Clears the check-out of the file at that full path for the request's user.
    void ClearCheckout(TestServerSession& session, CQMRequest& request, const std::string& path,
                       const std::string& branch);

    TestServerRepository& repository;
    std::function<std::string(uint32_t)> userLookup;
};
