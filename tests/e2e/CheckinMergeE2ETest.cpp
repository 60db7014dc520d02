// The check-in of a file whose hidden-file line records the version it was merged with: a
// merge with the server's current version goes in as merged without a question; a merge with
// another version asks on the console, and "y" checks it in as merged with that version; -f
// asks nothing and sends no merge version.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "commands/CSCMCLICheckin.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIGet.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/BundleMessages.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using namespace e2e;

class CheckinMergeE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        work = dir / "work";
    }
    // A fresh working directory of its own repository, whose a.c is at version 2 on the server
    // and checked out to ann, changed locally, and recorded as merged with mergedWith.
    void Prepare(const std::string& path, const std::string& mergedWith) {
        repository.AddVersion("Main", path, "a.c", "int a = 1;\n");
        repository.AddVersion("Main", path, "a.c", "int a = 2;\n");
        const std::string local = work + "/" + path;
        repository.SetWorkingDirectory("Main", path, local, "ann");
        CSCMCLIGet get;
        ASSERT_EQ(RunCommand(get, "get", {"/", "-p" + path, "-bMain"}), 0) << errors;
        ASSERT_TRUE(repository.CheckOut("Main", path, "a.c", "ann"));
        ChangeLocally(local + "/a.c", "int a = 3;\n");
        ASSERT_TRUE(RecordMergeVersion(local, "a.c", mergedWith.c_str()));
    }
    // The check-in request of the last bundle; null when none was sent.
    const CSCMRequestCheckinFile* SentCheckin() {
        received = server.GetReceived();
        const CSCMRequestCheckinFile* found = nullptr;
        for (const ReceivedMessage& m : received) {
            if (m.typeId != CSCMRequestBundledRequests::kTypeId) continue;
            for (const ReceivedMessage& sub : m.subRequests) {
                if (auto* up = dynamic_cast<const CSCMRequestCheckinFile*>(sub.message.get())) {
                    found = up;
                }
            }
        }
        return found;
    }

    std::string work;
    std::vector<ReceivedMessage> received;
};

TEST_F(CheckinMergeE2E, AMergedFileGoesInAsMerged) {
    const struct {
        const char* path;
        const char* mergedWith;
        const char* typed;
        std::vector<std::string> options;
        const char* sentMergeVersion;
        const char* unread;  // what the check-in left of the typed text
    } cases[] = {
        {"Main/current", "2", "y\n", {}, "2", "y\n"},    // the server's version: no question
        {"Main/older", "1", "y\n", {}, "1", "\n"},       // another version: asked, yes
        {"Main/retyped", "1", "x?Yq", {}, "1", "q"},     // only y or n answers
        {"Main/forced", "1", "y\n", {"-f"}, "", "y\n"},  // -f: no question, no merge version
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Prepare(c.path, c.mergedWith);
        CSCMCLIScriptedConsole console(c.typed);
        ScopedCommandConsole scoped(console);
        std::vector<std::string> arguments = {"/", std::string("-p") + c.path, "-bMain", "-c-"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        CSCMCLICheckin checkin;
        output.clear();
        ASSERT_EQ(RunCommand(checkin, "checkin", arguments), 0) << errors;
        EXPECT_EQ(console.Rest(), c.unread);
        const CSCMRequestCheckinFile* sent = SentCheckin();
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->event.force, 1);
        EXPECT_STREQ(sent->event.firstText.GetText(), c.sentMergeVersion);
        EXPECT_STREQ(sent->event.secondText.GetText(), "2");  // the base version
        EXPECT_EQ(NewestContent(std::string(c.path) + "/a.c"), "int a = 3;\n");
        EXPECT_NE(output.find("/a.c (version 3)"), std::string::npos) << output;
    }
}

}  // namespace
