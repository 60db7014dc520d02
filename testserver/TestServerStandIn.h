#pragma once
// The whole stand-in server: the listener and every part that answers requests, over one
// shared repository and one set of users. The program and the tests build it alike, so a
// test is served exactly as a user of vlmx-testserver is.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "testserver/TestServer.h"
#include "testserver/TestServerCheckin.h"
#include "testserver/TestServerCheckout.h"
#include "testserver/TestServerHistory.h"
#include "testserver/TestServerLabels.h"
#include "testserver/TestServerListings.h"
#include "testserver/TestServerLogin.h"
#include "testserver/TestServerRepository.h"
#include "testserver/TestServerSearch.h"
#include "testserver/TestServerServices.h"
#include "testserver/TestServerShares.h"
#include "testserver/TestServerUsers.h"

class TestServerStandIn {
public:
    TestServerStandIn();
    TestServerStandIn(const TestServerStandIn&) = delete;
    TestServerStandIn& operator=(const TestServerStandIn&) = delete;

    // The user of an open session ("" when none).
    std::string UserOf(uint32_t sessionId) const { return login.UserOf(sessionId); }

    TestServer server;
    TestServerLogin login{server};
    TestServerRepository repository;
    TestServerServices services{server};
    std::unique_ptr<TestServerCheckout> checkouts;
    std::unique_ptr<TestServerCheckin> checkins;
    TestServerLabels labels{server};
    TestServerHistory history{server};
    TestServerShares shares{server, repository};
    TestServerUsers users{server, login};
    // Mainlines, branch trees and branch properties; the users are the services' own.
    TestServerListings listings;
    std::unique_ptr<TestServerSearch> search;
};
