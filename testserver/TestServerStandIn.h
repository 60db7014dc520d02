#pragma once
// The whole stand-in server: the listener and every part that answers requests, over one set
// of users and one repository. Its handler table (TestServerStandIn.cpp) is the one place
// where requests meet their answers; the program and the tests both build this class, so a
// test is served exactly as a user of vlmx-testserver is. A request type without a handler
// is refused as unsupported by the session.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "testserver/TestServer.h"
#include "testserver/TestServerBranches.h"
#include "testserver/TestServerChangelists.h"
#include "testserver/TestServerCheckin.h"
#include "testserver/TestServerCheckout.h"
#include "testserver/TestServerHistory.h"
#include "testserver/TestServerLabels.h"
#include "testserver/TestServerListings.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerProperty.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSearch.h"
#include "testserver/TestServerServices.h"
#include "testserver/TestServerShares.h"
#include "testserver/TestServerStructure.h"
#include "testserver/TestServerTracker.h"
#include "testserver/TestServerUsers.h"

class TestServerStandIn {
public:
    TestServerStandIn();
    // Stops the server first: its sessions use the parts.
    ~TestServerStandIn();
    TestServerStandIn(const TestServerStandIn&) = delete;
    TestServerStandIn& operator=(const TestServerStandIn&) = delete;

    // Loads the seed of the program's --seed directory (users, files, working directories);
    // each mainline it brings is listed, with its branch in the branch tree. False with a text
    // on a bad seed.
    bool LoadSeed(const std::string& directory, std::string& error);
    // The user of an open session ("" when none).
    std::string UserOf(uint32_t sessionId) const { return login.UserOf(sessionId); }
    // Every request of that type is refused with the status and text from now on, as a server
    // that cannot do it would; status 0 serves it again.
    void Refuse(MessageTypeId typeId, uint8_t status, const std::string& text);

    TestServer server;
    TestServerLogin login;
    TestServerRepository repository;
    TestServerServices services{repository, [this](uint32_t id) { return UserOf(id); }};
    // Mainlines, branch trees and branch properties; the users are the services' own.
    TestServerListings listings;
    TestServerCheckout checkouts{repository, [this](uint32_t id) { return UserOf(id); }};
    TestServerCheckin checkins{repository, [this](uint32_t id) { return UserOf(id); }};
    TestServerLabels labels{repository};
    TestServerHistory history{repository};
    TestServerShares shares{repository};
    TestServerUsers users{login};
    TestServerSearch search{repository, [this](uint32_t id) { return UserOf(id); }};
    // Branch administration, promote and rebase, over the repository and the listings' tree.
    TestServerBranches branches{repository, listings};
    // Over the property answers of services, which it falls back to.
    TestServerProperty properties{services, repository};
    // Add, create, remove, restore and rename of files and repositories.
    TestServerStructure structure{repository, [this](uint32_t id) { return UserOf(id); }};
    // Pending and committed changelists; a commit carries the operations out as structure and
    // checkins do.
    TestServerChangelists changelists{repository, structure, checkins,
                                      [this](uint32_t id) { return UserOf(id); }};
    // The issue tracker's items and the attachments the add and check-in requests asked for.
    TestServerTracker tracker;

private:
    struct Refusal {
        uint8_t status = 0;
        std::string text;
    };

    void RegisterHandlers();
    // True when the request was refused (and answered so).
    bool Refused(TestServerSession& session, CQMRequest& request);

    std::mutex mutex;
    std::map<MessageTypeId, Refusal> refusals;
};
