#include "testserver/TestServerStandIn.h"

TestServerStandIn::TestServerStandIn() {
    auto userOf = [this](uint32_t id) { return login.UserOf(id); };
    // The repository's handlers go in before the check-in road's, which extends its file list.
    repository.Install(server, userOf);
    checkouts = std::make_unique<TestServerCheckout>(server, repository, userOf);
    checkins = std::make_unique<TestServerCheckin>(server, repository, userOf);
    search = std::make_unique<TestServerSearch>(server, repository, userOf);
    listings.Install(server, false);
    labels.SetUserLookup(userOf);
}
