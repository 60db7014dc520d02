/*
 * Runs the share and break-share requests through one table of cases, where a row pairs a function
 * that fills a message with the body it should write. The loop adds the head, compares the sent
 * bytes, then reads them back through the factory and checks both the class and the bytes it
 * writes again. A new request of this kind needs just another row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "messages/ShareMessages.h"
#include "tests/messages/MessageWire.h"

namespace {

using namespace wire;

// The expected form of a text list: the count, then the texts in order. Two names "a.c" and "b.h"
// give U32(2), "a.c", "b.h", and no names give U32(0) alone.
Bytes Names(std::initializer_list<const char*> names) {
    Bytes out = U32(uint32_t(names.size()));
    for (const char* n : names) out = Cat({out, Str(n)});
    return out;
}

// The three requests as the share and breakshare commands fill them: the one-byte recursive
// flag stands last although it is a plain field, and the all-branches form has none.
TEST(ShareMessages, GoldenBodies) {
    // The rows build different classes, so make returns the base pointer. The body leaves out the
    // head, which the loop puts in front.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CQMRequest>()> make;
        Bytes body;
    };
    // The row naming no file shows that unset fields keep their place: the list is written as
    // U32(0), the comment as an empty text and the flag as 0.
    const Case cases[] = {
        {"share two files recursively",
         [] {
             auto m = std::make_unique<CSCMRequestShareFile>();
             m->sourceRepository = "Main/src";
             m->destinationRepository = "Main/dst";
             m->branch = "Main";
             m->fileNames.AddText("a.c");
             m->fileNames.AddText("b.h");
             m->comment = "why";
             m->recursive = 1;
             return m;
         },
         Cat({Str("Main/src"), Str("Main/dst"), Str("Main"), Names({"a.c", "b.h"}), Str("why"),
              U8(1)})},
        {"share naming no file",
         [] {
             auto m = std::make_unique<CSCMRequestShareFile>();
             m->sourceRepository = "Main/src";
             m->destinationRepository = "Main/dst";
             m->branch = "Main";
             return m;
         },
         Cat({Str("Main/src"), Str("Main/dst"), Str("Main"), U32(0), Str(""), U8(0)})},
        {"break share in one branch",
         [] {
             auto m = std::make_unique<CSCMRequestBreakShareFile>();
             m->repository = "Main/dst";
             m->branch = "WS";
             m->fileNames.AddText("a.c");
             m->comment = "c";
             m->recursive = 1;
             return m;
         },
         Cat({Str("Main/dst"), Str("WS"), Names({"a.c"}), Str("c"), U8(1)})},
        {"break share across all branches",
         [] {
             auto m = std::make_unique<CSCMRequestBreakShareAcrossAllBranches>();
             m->repository = "Main/dst";
             m->branch = "WS";
             m->fileNames.AddText("a.c");
             m->comment = "c";
             return m;
         },
         Cat({Str("Main/dst"), Str("WS"), Names({"a.c"}), Str("c")})},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, which would otherwise give just a line shared
        // by all the rows.
        SCOPED_TRACE(c.what);
        std::unique_ptr<CQMRequest> m = c.make();
        // The type number is taken from the message, and the class check below closes the circle:
        // the factory has to turn that number back into the same class.
        const Bytes bytes = Cat({Head(m->typeId, 0x400), c.body});
        EXPECT_EQ(Sent(*m), bytes);
        // The factory builds the class again and it writes the same bytes.
        std::unique_ptr<CQMRequest> back = ReceivedAs<CQMRequest>(bytes);
        // Has to stop the test on null, since the next line dereferences the pointer. Reading as
        // the base class leaves the choice of the concrete class to the factory, and typeid then
        // compares what it chose.
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(typeid(*back), typeid(*m));
        EXPECT_EQ(Sent(*back), bytes);
    }
}

}  // namespace
