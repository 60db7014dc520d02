#include <gtest/gtest.h>

#include "model/CSCMChangelistEvent.h"
#include "tests/model/TrackerWire.h"

namespace {

using namespace wire;

// The event part of a new event: five empty texts, no attach list, the three numbers.
std::vector<uint8_t> NewEventPart() {
    return Cat({Str(""), Str(""), Str(""), Str(""), Str(""), U8(0), U32(0xFFFFFFFF),
                U32(0xFFFFFFFF), U32(0)});
}

template <class T>
std::vector<uint8_t> WrittenEvent(const T& event) {
    CQMReqBuffer b;
    event.WriteEvent(b);
    return BodyOf(b);
}

std::unique_ptr<CSCMChangelistEvent> ReadEventOf(uint32_t operation,
                                                 const std::vector<uint8_t>& body) {
    auto event = CreateChangelistEvent(operation);
    CQMReqBuffer b;
    Load(b, body);
    event->ReadEvent(b);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    return event;
}

TEST(CSCMChangelistEvent, EveryClassFramesItsOptions) {
    const struct {
        uint32_t operation;
        std::vector<uint8_t> options;  // what the options class writes alone
        bool localPath;
    } cases[] = {
        {kOperationAdd, Written(CSCMAddEventOptions()), true},
        {kOperationRemove, Written(CSCMRemoveEventOptions()), false},
        {kOperationRename, Written(CSCMRenameEventOptions()), false},
        {kOperationCheckIn, Written(CSCMCheckInEventOptions()), true},
        {kOperationCreateRepository, Written(CSCMCreateRepositoryEventOptions()), false},
        {kOperationCopy, Written(CSCMCopyFileEventOptions()), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        auto event = CreateChangelistEvent(c.operation);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->GetClassOperation(), c.operation);
        EXPECT_EQ(event->GetOperation(), c.operation);
        const std::vector<uint8_t> tail = c.localPath ? Str("") : std::vector<uint8_t>{};
        EXPECT_EQ(WrittenEvent(*event), Cat({NewEventPart(), c.options, tail}));

        // The options' own Write still writes the options alone.
        CQMReqBuffer alone;
        dynamic_cast<const CSCMEventOptions&>(*event).Write(alone);
        EXPECT_EQ(BodyOf(alone), c.options);

        const std::vector<uint8_t> path = c.localPath ? Str("/w/f.c") : std::vector<uint8_t>{};
        const auto filled = Cat({Str("b"), Str("/r"), Str("f.c"), Str("checkin"), Str("3"), U8(0),
                                 U32(1), U32(2), U32(3), c.options, path});
        EXPECT_EQ(WrittenEvent(*ReadEventOf(c.operation, filled)), filled);
    }
    for (uint32_t op : {0u, 4u, 6u, 7u, 9u, 10u, 11u, 13u, 0xFFFFFFFFu}) {
        EXPECT_EQ(CreateChangelistEvent(op), nullptr) << op;
    }
}

TEST(CSCMChangelistEvent, AttachListBehindAPresenceByte) {
    const auto options = Written(CSCMRenameEventOptions());
    const auto head = Cat({Str("b"), Str("r"), Str("n"), Str("c"), Str("v")});
    const auto numbers = Cat({U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(0)});

    // A presence byte of 1 before an empty list reads as an empty list, written back as 0.
    auto event = ReadEventOf(kOperationRename, Cat({head, U8(1), U32(0), numbers, options}));
    EXPECT_EQ(event->attachActions.GetCount(), 0u);
    EXPECT_EQ(WrittenEvent(*event), Cat({head, U8(0), numbers, options}));

    const auto withAction = Cat({head, U8(1), U32(1), FilledAttachActionBytes(), numbers, options});
    event->attachActions.Append(std::make_unique<CSCMAttachAction>());
    CQMReqBuffer b;
    Load(b, withAction);
    event->ReadEvent(b);
    ASSERT_EQ(event->attachActions.GetCount(), 1u);  // the action held was replaced
    EXPECT_EQ(WrittenEvent(*event), withAction);
}

// An add and a rename event, written by hand: count, then per event its code and body.
TEST(CSCMChangelistEventList, GoldenBytes) {
    CSCMChangelistEventList list;
    auto add = std::make_unique<CSCMChangelistAddEvent>();
    add->name = "f.c";
    add->comment = "new";
    add->localPath = "/w/f.c";
    list.Append(std::move(add));
    auto rename = std::make_unique<CSCMChangelistRenameEvent>();
    rename->newName = "g.c";
    list.Append(std::move(rename));

    const auto bytes = Cat({
        U32(2),     U16(1),          Str(""),         Str(""),         Str("f.c"),     Str(""),
        Str(""),    U8(0),           U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(0),         U16(1),
        Str("new"), U8(0),           U8(0),           U8(0),           U8(0),          U16(0),
        NoDate(),   U8(0),           U8(0),           U32(0),          Str(""),        U8(0),
        U32(0),     U32(0xFFFFFFFF), Str("/w/f.c"),   U16(3),          NewEventPart(), U16(3),
        Str(""),    Str("g.c"),      U8(1),
    });
    EXPECT_EQ(Written(list), bytes);

    CSCMChangelistEventList read;
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(read.Read(b));
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    EXPECT_EQ(Written(read), bytes);
    EXPECT_EQ(static_cast<CSCMChangelistAddEvent*>(read.EventAt(1))->localPath, "/w/f.c");

    CQMReqBuffer none;
    CSCMChangelistEventList::Write(nullptr, none);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));
}

TEST(CSCMChangelistEventList, CodesWithoutAClass) {
    CSCMCreateRepositoryEventOptions options;
    const auto create = Cat({U16(8), NewEventPart(), Written(options)});
    CheckStoppingReads<CSCMChangelistEventList>(
        {
            // The code 4 stands alone: the entry after it is read from the following bytes.
            {"get between two events", Cat({U32(3), create, U16(4), create}), true, 2, false},
            {"not set", Cat({U32(2), U16(0), create}), true, 1, false},
            // A code outside the table (a newer server's) stands alone too.
            {"code 13", Cat({U32(3), create, U16(13), create}), true, 2, false},
            {"code -1", Cat({U32(2), U16(0xFFFF), create}), true, 1, false},
            {"count -1", U32(0xFFFFFFFF), false, 0, false},
            {"count 0", Cat({U32(0), create}), true, 0, false},
            {"no bytes", {}, true, 0, false},
            {"huge count, one event", Cat({U32(0x7FFFFFFE), create}), true, 1, false},
        },
        [](CQMReqBuffer& b, CSCMChangelistEventList& list, CQMString*) { return list.Read(b); });
}

// The options' operation comes from the wire and may name another operation than the class:
// names and comments follow it, the list still writes the class's code (so a copy keeps the
// class) and still deletes the event.
TEST(CSCMChangelistEventList, AnInnerOperationOfAnotherKind) {
    CSCMCheckInEventOptions options;
    options.operation = kOperationGet;
    options.comment = "c";
    const auto bytes =
        Cat({U32(1), U16(kOperationCheckIn), NewEventPart(), Written(options), Str("/w/f.c")});
    CSCMChangelistEventList list;
    CQMReqBuffer b;
    Load(b, bytes);
    ASSERT_TRUE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 1u);
    const CSCMChangelistEvent& event = *list.EventAt(1);
    EXPECT_EQ(event.GetOperation(), uint32_t(kOperationGet));
    EXPECT_STREQ(GetChangelistOperationName(event), "Get");
    EXPECT_EQ(GetChangelistEventComment(event), "");
    EXPECT_EQ(Written(list), bytes);
}

TEST(CSCMChangelistEvent, OperationNamesAndComments) {
    const char* const names[] = {"(not set)", "Add",           "Remove",
                                 "Rename",    "Get",           "Check In",
                                 "Check Out", "Undo Check On", "Create Repository",
                                 "History",   "Differences",   "Properties",
                                 "Copy"};
    for (uint32_t op = 0; op < 13; ++op) EXPECT_STREQ(GetChangelistOperationName(op), names[op]);
    EXPECT_EQ(GetChangelistOperationName(13), nullptr);
    EXPECT_EQ(GetChangelistOperationName(0xFFFFFFFF), nullptr);

    CSCMChangelistCheckInEvent checkIn;
    checkIn.comment = "fixed";
    EXPECT_EQ(GetChangelistEventComment(checkIn), "fixed");
    checkIn.operation = kOperationCheckOut;
    EXPECT_EQ(GetChangelistEventComment(checkIn), "");
    EXPECT_STREQ(GetChangelistOperationName(checkIn), "Check Out");
}

TEST(CSCMChangelistEvent, CopyFromKeepsToItsClass) {
    CSCMChangelistAddEvent source;
    source.branch = "b";
    source.localPath = "/w/f.c";
    source.label = "L";
    source.attachActions.Append(FilledAttachAction());
    CSCMChangelistAddEvent copy;
    EXPECT_TRUE(copy.CopyFrom(source));
    EXPECT_EQ(WrittenEvent(copy), WrittenEvent(source));
    EXPECT_TRUE(copy.CopyFrom(copy));
    EXPECT_EQ(WrittenEvent(copy), WrittenEvent(source));

    CSCMChangelistCheckInEvent other;
    other.branch = "kept";
    EXPECT_FALSE(other.CopyFrom(source));
    EXPECT_EQ(other.branch, "kept");
}

}  // namespace
