#pragma once
// The stand-in server's check-in road on its repository: file lists that hold only the files
// checked out (to the named user) when the request asks for that, with the user's working
// directory as the check-out place of the user's own, and check-in uploads (0x629) that
// become the file's next version when the content changed. A check-in by a user who does not
// hold the check-out is refused with status 53; an upload whose body did not arrive whole is
// refused and changes nothing. Undo check-out (0x62A) is TestServerCheckout's.

#include <cstdint>
#include <functional>
#include <string>

#include "core/protocol/StatusCodes.h"

class CQMRequest;
class TestServer;
class TestServerRepository;
class TestServerSession;

class TestServerCheckin {
public:
    static constexpr uint8_t kNotCheckedOutStatus = cmdstat::kNotCheckedOut;

    // Installs the handlers over the repository's (call after TestServerRepository::Install).
    // The user of a request comes from userOf (session id to user name).
    TestServerCheckin(TestServer& server, TestServerRepository& repository,
                      std::function<std::string(uint32_t)> userOf);

    // When set, a check-in answer that may carry the stored file returns it.
    bool returnBody = false;

private:
    void AnswerFileList(TestServerSession& session, CQMRequest& request);
    void AnswerCheckin(TestServerSession& session, CQMRequest& request);

    TestServerRepository& repository;
    std::function<std::string(uint32_t)> userLookup;
};
