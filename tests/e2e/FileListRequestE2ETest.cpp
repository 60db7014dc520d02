// The file list request each command sends: the server tells the commands' listings apart by
// the fixed values of its unnamed fields, so each command must send exactly its own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLICheckin.h"
#include "commands/CSCMCLICheckout.h"
#include "commands/CSCMCLIGet.h"
#include "commands/CSCMCLILs.h"
#include "commands/CSCMCLIRestore.h"
#include "commands/CSCMCLIRm.h"
#include "commands/CSCMCLIUncheckout.h"
#include "core/io/LocalFileSystem.h"
#include "messages/FileListMessages.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using namespace e2e;

class FileListRequestE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        repository.AddVersion("Main", "Main/src", "a.c", "int a;\n");
        repository.AddVersion("Main", "Main/src", "b.c", "int b;\n");
        // The label marks version 1 of a.c for the row that gets by -lREL1; b.c is checked out for
        // the rows that give it back.
        repository.Label("Main", "Main/src", "a.c", 1, "REL1");
        repository.CheckOut("Main", "Main/src", "b.c", "ann");
        const std::string work = dir / "work";
        ASSERT_TRUE(CreateDirectoryPath(work.c_str(), true));
        // No row names a local folder, so the commands have this working directory to go by.
        repository.SetWorkingDirectory("Main", "Main/src", work);
    }
    // The first file list request of the last run.
    std::shared_ptr<CSCMRequestGetFileList> SentList() {
        for (const ReceivedMessage& m : server.GetReceived()) {
            if (m.typeId != CSCMRequestGetFileList::kTypeId) continue;
            // A message of another class under this type id gives null here, which the caller
            // treats like no request at all.
            return std::dynamic_pointer_cast<CSCMRequestGetFileList>(m.message);
        }
        return nullptr;
    }
};

TEST_F(FileListRequestE2E, EachCommandSendsTheFixedFieldsOfItsListing) {
    struct Case {
        const char* word;
        // A factory and not an object, so that options parsed for one row cannot carry over into
        // the next.
        std::function<std::unique_ptr<CSCMCLICommand>()> make;
        std::vector<std::string> arguments;
        // Fields 2, 3, 11, 12, 13, 16 and 17 (u8 each) and 18 (u32).
        std::vector<uint32_t> fixed;
    };
    // The two get rows differ in the seventh value alone, field17: 1 without a label, 0 with one.
    // Likewise rm and restore differ only in the sixth, field16.
    const Case cases[] = {
        {"checkin",
         [] { return std::make_unique<CSCMCLICheckin>(); },
         {"b.c", "-pMain/src", "-bMain", "-c-"},
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"checkout",
         [] { return std::make_unique<CSCMCLICheckout>(); },
         {"a.c", "-pMain/src", "-bMain", "-c-"},
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"get",
         [] { return std::make_unique<CSCMCLIGet>(); },
         {"a.c", "-pMain/src", "-bMain"},
         {1, 0, 0, 0, 0, 0, 1, 27}},
        // A label asks for other than the newest versions.
        {"get",
         [] { return std::make_unique<CSCMCLIGet>(); },
         {"a.c", "-pMain/src", "-bMain", "-lREL1"},
         {1, 0, 0, 0, 0, 0, 0, 27}},
        {"uncheckout",
         [] { return std::make_unique<CSCMCLIUncheckout>(); },
         {"b.c", "-pMain/src", "-bMain"},
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"ls",
         [] { return std::make_unique<CSCMCLILs>(); },
         {"-pMain/src", "-bMain"},
         {1, 1, 1, 0, 0, 0, 0, 0}},
        {"rm",
         [] { return std::make_unique<CSCMCLIRm>(); },
         {"*.c", "-pMain/src", "-bMain", "-c-"},
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"restore",
         [] { return std::make_unique<CSCMCLIRestore>(); },
         {"*.c", "-pMain/src", "-bMain", "-c-"},
         {0, 0, 0, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The last argument tells the two get rows apart in a failure: "get -bMain" and "get
        // -lREL1". It is read with back(), so a row needs at least one argument.
        SCOPED_TRACE(c.word + (" " + c.arguments.back()));
        std::unique_ptr<CSCMCLICommand> command = c.make();
        RunCommand(*command, c.word, c.arguments);
        std::shared_ptr<CSCMRequestGetFileList> sent = SentList();
        ASSERT_NE(sent, nullptr) << errors;
        // The u8 fields widen to uint32_t here, so one vector comparison covers them and field18
        // together.
        const std::vector<uint32_t> fixed = {sent->field2,  sent->field3,  sent->field11,
                                             sent->field12, sent->field13, sent->field16,
                                             sent->field17, sent->field18};
        EXPECT_EQ(fixed, c.fixed);
    }
}

}  // namespace
