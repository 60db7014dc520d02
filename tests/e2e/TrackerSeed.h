#pragma once
// The issue tracker as the attach tests of add and check-in find it on the stand-in: the
// connection "QM1", ann's tracker login "annqm" with its password (the only login the tracker
// takes), defects 12 (open) and 13 (locked), requirement 5 and test case 9; and the
// repository policies of the tests.

#include <string>
#include <vector>

#include "messages/AddCheckinFileMessages.h"
#include "messages/BundleMessages.h"
#include "messages/IssueTrackerAttachMessages.h"
#include "model/CSCMAttachAction.h"
#include "model/CSCMOptions.h"
#include "model/CSCMQMProRepositoryIntegration.h"
#include "tests/e2e/StandInFixture.h"
#include "testserver/TestServerStandIn.h"

namespace e2e {

inline constexpr const char* kTrackerPassword = "qm-secret-4711";

inline void SeedTracker(TestServerStandIn& standIn) {
    standIn.services.AddConnection("QM1", "qm.example", 8080);
    standIn.services.AddConnection("QM2", "qm2.example", 8080);
    standIn.services.AddUser("ann", "annqm", kTrackerPassword, 1);
    standIn.tracker.AddLogin("annqm", kTrackerPassword);
    standIn.tracker.AddItem({kIssueItemDefect, 12, 1012, "Crash", "On start", false});
    standIn.tracker.AddItem({kIssueItemDefect, 13, 1013, "Hang", "On exit", true});
    standIn.tracker.AddItem({kIssueItemRequirement, 5, 2005, "Speed", "Fast", false});
    standIn.tracker.AddItem({kIssueItemTestCase, 9, 3009, "Smoke", "Runs", false});
}

// The repository's settings: the three modes (1 enabled, 2 disabled, 3 required), the default
// connection and whether -s may name another.
struct TrackerPolicy {
    uint32_t defect = kAttachmentEnabled;
    uint32_t requirement = kAttachmentEnabled;
    uint32_t testCase = kAttachmentEnabled;
    const char* connection = "QM1";
    bool canOverride = true;
};

// A repository's policy against the options of an add or check-in: the refusal each command
// gives (null: the files go in).
struct PolicyCase {
    const char* name;
    TrackerPolicy policy;
    std::vector<std::string> options;
    const char* addRefusal;
    const char* checkinRefusal;
};

inline const std::vector<PolicyCase>& PolicyCases() {
    static const std::vector<PolicyCase> cases = {
        {"nothing asked, nothing required", {}, {}, nullptr, nullptr},
        {"defects required, requirements given",
         {3, 1, 1},
         {"-m5"},
         "add error: required to attach to defects/issues on add.\n",
         "check in error: required to attach to defects on checkin.\n"},
        {"defects required, given", {3, 1, 1}, {"-a12"}, nullptr, nullptr},
        {"defects disabled, given",
         {2, 1, 1},
         {"-a12"},
         "add error: disabled attach to defects/issues on add.\n",
         "check in error: disabled to attach to defects on checkin.\n"},
        {"requirements disabled, given",
         {1, 2, 1},
         {"-a12", "-m5"},
         "add error: disabled to attach to requirements on add.\n",
         "check in error: disabled to attach to requirements on checkin.\n"},
        {"test cases required, defects given",
         {1, 1, 3},
         {"-a12"},
         "add error: required to attach to test cases on add.\n",
         "check in error: required to attach to test cases on checkin.\n"},
        {"test cases required, given", {1, 1, 3}, {"-n9"}, nullptr, nullptr},
        {"no override, another connection",
         {1, 1, 1, "QM1", false},
         {"-a12", "-sQM2"},
         "add error: cannot override the default Quillmark connection.\n",
         "check in error: cannot override the default Quillmark connection.\n"},
        {"no override, the default in other letters",
         {1, 1, 1, "QM1", false},
         {"-a12", "-sqm1"},
         nullptr,
         nullptr},
        {"override allowed", {1, 1, 1, "QM1", true}, {"-a12", "-sQM2"}, nullptr, nullptr},
        {"a connection the server does not have",
         {1, 1, 1, "QM1", true},
         {"-a12", "-sQM9"},
         "cannot find the Quillmark connection record.\nadd: Cannot get Quillmark connection for "
         "repository Main/src/p",
         "cannot find the Quillmark connection record.\ncheck in error: Cannot get Quillmark "
         "connection for repository Main/src.\n"},
        {"no connection named anywhere",
         {1, 1, 1, ""},
         {"-a12"},
         "add: unknown Quillmark connection name.\n",
         "check in error: unknown Quillmark connection name.\n"},
    };
    return cases;
}

inline void SetPolicy(TestServerStandIn& standIn, const std::string& path,
                      const TrackerPolicy& policy) {
    CSCMQMProRepositoryIntegration settings;
    settings.defectAttachment = policy.defect;
    settings.requirementAttachment = policy.requirement;
    settings.testCaseAttachment = policy.testCase;
    settings.defaultConnectionName.SetFromUtf8Text(policy.connection);
    settings.canOverrideDefaultConnection = policy.canOverride ? 1 : 0;
    standIn.services.SetIntegration("Main", path, settings);
}

// The stand-in with the tracker seeded and the server's options (so that the placeholders of
// the actions' texts are replaced); work is the working directory the tests use.
class TrackerTest : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        SeedTracker(standIn);
        services.SetOptions(std::make_unique<CSCMOptions>());
        work = dir / "work";
    }
    // The password never reaches a text the caller sees.
    void ExpectNoPassword() {
        EXPECT_EQ(errors.find(kTrackerPassword), std::string::npos) << errors;
        EXPECT_EQ(output.find(kTrackerPassword), std::string::npos) << output;
    }

    std::string work;
};

// The text as a command hands it out: every line feed a CR LF.
inline std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The type ids of the messages received, in order (a bundle by its own id).
inline std::vector<MessageTypeId> TypesReceived(const TestServer& server) {
    std::vector<MessageTypeId> types;
    for (const ReceivedMessage& m : server.GetReceived()) types.push_back(m.typeId);
    return types;
}

// The file requests of every bundle received, in order.
template <class Request>
std::vector<std::shared_ptr<CQMRequest>> FileRequests(const TestServer& server) {
    std::vector<std::shared_ptr<CQMRequest>> out;
    for (const ReceivedMessage& m : server.GetReceived()) {
        for (const ReceivedMessage& sub : m.subRequests) {
            if (dynamic_cast<Request*>(sub.message.get())) out.push_back(sub.message);
        }
    }
    return out;
}

// Where the first message of the type stands in the list; the list's size when none.
inline size_t IndexOf(const std::vector<MessageTypeId>& types, MessageTypeId type) {
    size_t k = 0;
    while (k < types.size() && types[k] != type) ++k;
    return k;
}

}  // namespace e2e
