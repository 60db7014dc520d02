/*
 * Checks file history events: how a list of mixed kinds is written and rebuilt, how events
 * describe themselves and how they sort. An event carries its kind twice, as the code the list
 * puts before it, which selects the class, and as a type member inside its body, which is plain
 * data; several tests set the two apart on purpose. ListBytes and ReadList wrap the free list
 * functions, and NewEventBytes supplies the common part that the expected bytes are assembled
 * from.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CSCMEvent.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// Raw date value of 719528 days at 86400 seconds. The sorting test adds a few seconds to it to get
// dates that lie close together.
constexpr double k1970 = 62167219200.0;

// The common part of a new event of that type.
std::vector<uint8_t> NewEventBytes(uint16_t type) {
    // After the header and the type come user, date, version, comment, label, changelist and a
    // trailing value that starts as 0xFFFFFFFF. Members of a particular kind follow behind this
    // part.
    return Cat({NewRecordHeader(), U16(type), Str(""), NoDate(), Str(""), Str(""), Str(""), Str(""),
                U32(0xFFFFFFFF)});
}

// A list reader with the member form the shared robustness table calls.
struct EventListReader : CSCMEventList {
    // The real reader is a free function, so this forwards to it with the list itself as the
    // target.
    bool Read(CQMReqBuffer& b) { return ReadEventList(*this, b); }
};

// Takes a pointer because a null list has a wire form of its own, different from that of an empty
// list.
std::vector<uint8_t> ListBytes(const CSCMEventList* list) {
    CQMReqBuffer b;
    EXPECT_TRUE(WriteEventList(list, b));
    return BodyOf(b);
}

bool ReadList(const std::vector<uint8_t>& bytes, CSCMEventList& list) {
    CQMReqBuffer b;
    Load(b, bytes);
    const bool result = ReadEventList(list, b);
    // Checked here so that every read through this helper also proves that the cursor stayed
    // within the body, whether the read succeeded or not.
    EXPECT_LE(b.GetCursor(), b.GetEnd());
    return result;
}

template <class T>
std::unique_ptr<T> Event(int32_t id, const char* version, double when = 0) {
    auto e = std::make_unique<T>();
    e->SetId(id);
    e->version = version;
    // A time of 0 means no date: the member keeps the invalid date of a new event.
    if (when) e->date.SetRaw(when, true);
    return e;
}

// One list of every family with members set, by hand from the wire tables.
TEST(CSCMEventList, GoldenBytesRoundTripAndCopy) {
    CSCMEventList list;
    auto rebased = std::make_unique<CSCMEventRebased>();
    rebased->SetId(7);
    // Shows up as the first of the two bytes after the id in the record header.
    rebased->SetModified(true);
    rebased->user = "ann";
    rebased->date.SetRaw(k1970, true);
    rebased->version = "12";
    rebased->comment = "c";
    rebased->label = "L";
    rebased->changelist = "cl";
    rebased->trailingValue = 5;
    // For a rebase the two extra texts are the branch and its version. They are written behind the
    // trailing value.
    rebased->SetExtraText1(CQMString("dev"));
    rebased->SetExtraText2(CQMString("3"));
    list.Append(std::move(rebased));

    // On the wire the owner's text comes first, then both types as 16-bit numbers, so -2 becomes
    // 0xFFFE.
    auto typeChange = std::make_unique<CSCMEventBranchTypeChange>();
    typeChange->previousOwner = "bob";
    typeChange->oldType = 1;
    typeChange->newType = -2;
    list.Append(std::move(typeChange));

    auto rollback = std::make_unique<CSCMEventRollbackPromote>();
    rollback->SetExtraValue(0x105);  // only the low byte travels
    rollback->SetExtraText1(CQMString("b"));
    rollback->SetExtraText2(CQMString("4"));
    list.Append(std::move(rollback));

    auto fields = std::make_unique<CSCMEventCustomFieldChanged>();
    // The first list stays null. Each of the two has a presence byte in front, so the reader can
    // tell which one is missing.
    fields->secondValues = std::make_unique<CSCMCustomFieldValueList>();
    fields->secondValues->Append(std::make_unique<CSCMCustomFieldValue>(kCustomFieldInt, 2));
    list.Append(std::move(fields));

    list.Append(std::make_unique<CSCMEventStateChanged>());
    auto renamed = std::make_unique<CSCMEventFileRenamed>();
    renamed->oldName = "a";
    renamed->newName = "b";
    list.Append(std::move(renamed));

    // After the count, each event is its class code followed by its body. The code then appears
    // again inside the body as the type member, which is why 5, 25 and the others are listed
    // twice.
    const auto bytes = Cat({
        U32(6),
        U16(5),
        U32(7),
        U8(1),
        U8(0),
        U16(5),
        Str("ann"),
        Date(true, k1970),
        Str("12"),
        Str("c"),
        Str("L"),
        Str("cl"),
        U32(5),
        Str("dev"),
        Str("3"),
        U16(25),
        NewEventBytes(25),
        Str("bob"),
        U16(1),
        U16(0xFFFE),
        U16(28),
        NewEventBytes(28),
        U8(5),
        Str("b"),
        Str("4"),
        // Only the second value list: absent, then present with its own form.
        U16(30),
        NewEventBytes(30),
        U8(0),
        U8(1),
        U32(1),
        U32(2),
        U32(2),
        U32(0xFFFFFFFF),
        // Built and never read: ids 0, flag word 1 between the first text and the second id.
        U16(31),
        NewEventBytes(31),
        U32(0),
        Str(""),
        U16(1),
        U32(0),
        Str(""),
        U16(20),
        NewEventBytes(20),
        Str("a"),
        Str("b"),
    });
    EXPECT_EQ(ListBytes(&list), bytes);

    CSCMEventList copy;
    // The entries are accessed by position below, so a failed read has to end the test here.
    ASSERT_TRUE(ReadList(bytes, copy));
    EXPECT_EQ(ListBytes(&copy), bytes);
    ASSERT_EQ(copy.GetCount(), 6u);
    EXPECT_NE(dynamic_cast<CSCMEventRebased*>(copy.EventAt(1)), nullptr);
    EXPECT_TRUE(copy.EventAt(1)->IsModified());
    // The cast relies on the custom field event having been appended fourth.
    auto* changed = static_cast<CSCMEventCustomFieldChanged*>(copy.EventAt(4));
    // A list marked absent comes back as null, not as an empty list.
    EXPECT_EQ(changed->firstValues, nullptr);
    ASSERT_NE(changed->secondValues, nullptr);
    EXPECT_EQ(changed->secondValues->GetCount(), 1u);

    // A read replaces what the list held.
    ASSERT_TRUE(ReadList(bytes, copy));
    EXPECT_EQ(copy.GetCount(), 6u);
}

TEST(CSCMEventList, EmptyAndAbsentLists) {
    CSCMEventList empty;
    EXPECT_EQ(ListBytes(&empty), U32(0));
    EXPECT_EQ(ListBytes(nullptr), U32(0xFFFFFFFF));

    CSCMEventList list;
    // Put in before each read so that the emptying can be seen: the absent form answers false and
    // still clears the list.
    list.Append(std::make_unique<CSCMEventCheckedIn>());
    EXPECT_FALSE(ReadList(U32(0xFFFFFFFF), list));
    EXPECT_EQ(list.GetCount(), 0u);
    list.Append(std::make_unique<CSCMEventCheckedIn>());
    EXPECT_TRUE(ReadList(U32(0), list));
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(CSCMEventList, ReadRobustness) {
    // One list element here is a class code followed by the event body, not the body alone.
    CheckListReader<EventListReader>(Cat({U16(4), NewEventBytes(4)}), true);

    // A kind of a newer server (or none) is a plain event with the common members: the list
    // goes on with the events after it.
    const struct {
        const char* what;
        uint16_t code;
    } unknown[] = {{"zero", 0}, {"negative", 0xFFFF}, {"above the last kind", 35}};
    for (const auto& c : unknown) {
        SCOPED_TRACE(c.what);
        const auto plain = Cat({NewRecordHeader(), U16(c.code), Str("ann"), NoDate(), Str("3"),
                                Str("new kind"), Str(""), Str(""), U32(0xFFFFFFFF)});
        // The unknown event stands between two check-ins. If its length were misjudged, the third
        // entry would not come out as a check-in and the cursor would not end on the last byte.
        const auto bytes =
            Cat({U32(3), U16(4), NewEventBytes(4), U16(c.code), plain, U16(4), NewEventBytes(4)});
        CQMReqBuffer b;
        Load(b, bytes);
        CSCMEventList list;
        EXPECT_TRUE(ReadEventList(list, b));
        ASSERT_EQ(list.GetCount(), 3u);
        EXPECT_EQ(b.GetCursor(), b.GetEnd());
        const CSCMEvent& event = *list.EventAt(2);
        // The class type is 0 because no class matches the code, while the type member still holds
        // the code that arrived.
        EXPECT_EQ(event.GetClassType(), 0u);
        EXPECT_EQ(event.type, c.code);
        EXPECT_EQ(event.user, "ann");
        EXPECT_EQ(event.version, "3");
        EXPECT_EQ(event.comment, "new kind");
        EXPECT_STREQ(GetEventActionName(event), "Unknown");
        EXPECT_NE(dynamic_cast<const CSCMEventCheckedIn*>(list.EventAt(3)), nullptr);
        // Written back, it keeps its own type member behind the plain class's code 0.
        CQMReqBuffer written;
        // A second reader again gets a plain event, since code 0 matches no class either, and the
        // original code survives in the body.
        WriteTypedEvent(written, event);
        EXPECT_EQ(BodyOf(written), Cat({U16(0), plain}));
    }
}

// Every code builds its own class with the members of its family; the extra bytes of a new
// event tell the family's wire layout, and a list round trip keeps the class.
TEST(CreateEventFromType, EveryCodeBuildsItsFamily) {
    // Indexed by code; entry 0 is a filler, as the loop starts at 1. An empty text takes 4 bytes,
    // so a rename needs 8 and a rollback with its kind byte 9. Two absent value lists take 2
    // bytes, and a state change takes 4 + 4 + 2 + 4 + 4 = 18. A new kind needs an entry here.
    const uint32_t extraBytes[kLastEventType + 1] = {
        0, 0, 4, 8, 0, 8, 8, 0, 0, 0, 0, 0, 8, 8,  8, 4, 4, 8,
        0, 0, 8, 8, 4, 4, 4, 8, 8, 9, 9, 8, 2, 18, 0, 0, 0,
    };
    for (uint16_t code = 1; code <= kLastEventType; ++code) {
        SCOPED_TRACE(code);
        std::unique_ptr<CSCMEvent> e = CreateEventFromType(code);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type, code);
        EXPECT_EQ(e->GetClassType(), code);
        EXPECT_EQ(Written(*e).size(), CSCMEvent::kMinWireBytes + extraBytes[code]);
        // The size cannot settle this: codes 20 and 25 also add 8 bytes, but belong to other
        // families. The cast tells them apart.
        const bool fromBranch =
            code == 3 || code == 5 || code == 6 || (code >= 12 && code <= 14) || code == 29;
        EXPECT_EQ(dynamic_cast<CSCMEventAddedFromBranch*>(e.get()) != nullptr, fromBranch);

        CSCMEventList list;
        // The event moves into the list here, so the checks on it have to come first.
        list.Append(std::move(e));
        CSCMEventList copy;
        ASSERT_TRUE(ReadList(ListBytes(&list), copy));
        ASSERT_EQ(copy.GetCount(), 1u);
        EXPECT_EQ(copy.EventAt(1)->GetClassType(), code);
    }
    EXPECT_EQ(CSCMEvent().GetClassType(), 0);
}

// The list's code belongs to the class and the body's type member is carried: a rebase whose
// body says "added from branch" describes itself by its class and names itself by its type,
// and a copy keeps both (a type code from the member would rebuild another class).
TEST(CSCMEventList, TheClassAndTheTypeMemberTravelApart) {
    // Code 5 in front selects the rebase class, while the body says type 3. Both kinds have the
    // same two texts behind the common part, and the second, the version, is empty.
    const auto bytes = Cat({U32(1), U16(5), NewEventBytes(3), Str("dev"), Str("")});
    CSCMEventList list;
    ASSERT_TRUE(ReadList(bytes, list));
    CSCMEvent* e = list.EventAt(1);
    ASSERT_NE(dynamic_cast<CSCMEventRebased*>(e), nullptr);
    EXPECT_EQ(e->type, 3);
    CQMString text;
    // The wording comes from the class, while the action name below is looked up from the type
    // member. The empty version leaves out the part after the branch.
    e->GetDescription(text);
    EXPECT_EQ(text, "Rebased from branch dev");
    EXPECT_STREQ(GetEventActionName(*e), "Add from branch");
    EXPECT_EQ(ListBytes(&list), bytes);

    // A type member of a kind with other members: the copy still reads the right fields.
    auto branch = std::make_unique<CSCMEventAddedToBranch>();
    // Were this member written as the list's code, the reader would build a type change and look
    // for two 16-bit numbers after the text. It would take those 4 bytes from the check-in that
    // follows, which is why the second event is checked as well.
    branch->type = kEventBranchTypeChange;
    branch->branch = "x";
    CSCMEventList mixed;
    mixed.Append(std::move(branch));
    mixed.Append(std::make_unique<CSCMEventCheckedIn>());
    CSCMEventList copy;
    ASSERT_TRUE(ReadList(ListBytes(&mixed), copy));
    ASSERT_EQ(copy.GetCount(), 2u);
    EXPECT_EQ(static_cast<CSCMEventAddedToBranch*>(copy.EventAt(1))->branch, "x");
    EXPECT_EQ(copy.EventAt(2)->type, kEventCheckedIn);
}

TEST(CSCMEvent, Descriptions) {
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas must capture nothing and return exactly this
        // pointer type.
        std::unique_ptr<CSCMEvent> (*make)();
        const char* text;
    } cases[] = {
        {"plain kind: its short name, placeholders kept",
         [] { return CreateEventFromType(kEventAttachedToTestCase); }, "Attach to %TCLS_L%"},
        {"no kind", [] { return std::make_unique<CSCMEvent>(); }, "Unknown"},
        {"an unknown type member",
         [] {
             auto e = std::make_unique<CSCMEvent>();
             e->type = 99;
             return e;
         },
         "Unknown"},
        {"added to branch",
         [] {
             std::unique_ptr<CSCMEvent> e = CreateEventFromType(kEventAddedToBranch);
             // Called through the base class; the kind of event decides which of its members
             // receives the text, here the branch.
             e->SetExtraText1(CQMString("dev"));
             return e;
         },
         "Added to branch dev"},
        {"added from branch with a version",
         [] {
             std::unique_ptr<CSCMEvent> e = CreateEventFromType(kEventAddedFromBranch);
             e->SetExtraText1(CQMString("dev"));
             // The version clause appears only when this second text is set, as the next case
             // shows by leaving it out.
             e->SetExtraText2(CQMString("4"));
             return e;
         },
         "Added from branch dev, Branch version 4"},
        {"added from branch without a version",
         [] {
             std::unique_ptr<CSCMEvent> e = CreateEventFromType(kEventAddedFromBranch);
             e->SetExtraText1(CQMString("dev"));
             return e;
         },
         "Added from branch dev"},
        {"rebased with merge",
         [] {
             std::unique_ptr<CSCMEvent> e = CreateEventFromType(kEventRebasedWithMerge);
             e->SetExtraText1(CQMString("b"));
             e->SetExtraText2(CQMString("2"));
             return e;
         },
         "Rebased from branch b with merge, version 2"},
        {"promoted to branch",
         [] {
             std::unique_ptr<CSCMEvent> e = CreateEventFromType(kEventPromotedToBranch);
             e->SetExtraText1(CQMString("b"));
             return e;
         },
         "Promoted to branch b"},
        {"promoted from branch without merge",
         [] {
             // Unlike the rebase with merge, this kind does not mention the merge in its
             // description.
             std::unique_ptr<CSCMEvent> e =
                 CreateEventFromType(kEventPromotedFromBranchWithoutMerge);
             e->SetExtraText1(CQMString("b"));
             e->SetExtraText2(CQMString("9"));
             return e;
         },
         "Promoted from branch b, version 9"},
        {"rollback file without a version", [] { return CreateEventFromType(kEventRollbackFile); },
         "File rolled back to version "},
        {"renamed",
         [] {
             auto e = std::make_unique<CSCMEventRepoRenamed>();
             e->oldName = "a";
             e->newName = "b";
             // Converts to the base pointer explicitly, because the lambda's own return type would
             // otherwise be the derived one and would not fit the table's function pointer.
             return std::unique_ptr<CSCMEvent>(std::move(e));
         },
         "Renamed from a to b"},
        {"owner change",
         [] {
             auto e = std::make_unique<CSCMEventBranchOwnerChange>();
             e->oldOwner = "x";
             e->newOwner = "y";
             return std::unique_ptr<CSCMEvent>(std::move(e));
         },
         "Branch owner changed from x to y"},
        {"type change to an unknown type, empty owner",
         [] {
             // The old type keeps its initial 0, which reads as Workspace, and 7 has no name. The
             // empty owner leaves two spaces in a row, one from before and one from after the
             // name.
             auto e = std::make_unique<CSCMEventBranchTypeChange>();
             e->newType = 7;
             return std::unique_ptr<CSCMEvent>(std::move(e));
         },
         "Branch type changed from Workspace to Unknown (prev. branch owner  )"},
        {"type change with an owner",
         [] {
             auto e = std::make_unique<CSCMEventBranchTypeChange>();
             // Together with the case above this fixes the names of the three known types: 0
             // Workspace, 1 Baseline and 2 Snapshot.
             e->oldType = 2;
             e->newType = 1;
             e->previousOwner = "ann";
             return std::unique_ptr<CSCMEvent>(std::move(e));
         },
         "Branch type changed from Snapshot to Baseline (prev. branch owner ann )"},
        {"labeled",
         [] {
             std::unique_ptr<CSCMEvent> e = CreateEventFromType(kEventLabeled);
             e->label = "v1";
             return e;
         },
         "Labeled \"v1\""},
        {"unlabeled", [] { return CreateEventFromType(kEventUnLabeled); }, "UnLabeled \"\""},
        {"shared: the short name", [] { return CreateEventFromType(kEventBreakSharedFile); },
         "Share broken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with some text so that a description which appended to it, instead of replacing
        // it, would fail.
        CQMString text("old");
        c.make()->GetDescription(text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(CSCMEventRollbackPromoteRebase, DescriptionByKind) {
    // The kind picks the sentence and the event type its ending: 27 says rebase and 28 says
    // promote. Kinds 3 and 4 share a sentence, and 9 stands for values without one of their own.
    const struct {
        uint16_t type;
        uint32_t kind;
        const char* text;
    } cases[] = {
        {27, 0, "x flag was reset during a rollback rebase."},
        {27, 1, "Removed during a rollback rebase."},
        {27, 2, "Force fully removed during a rollback rebase."},
        {27, 3, "Restored during a rollback rebase."},
        {27, 4, "Restored during a rollback rebase."},
        {27, 5,
         "Changes made to version 8 were automatically rolled back during a rollback rebase."},
        {28, 6, "Changes made to version 8 were manually rolled back during a rollback promote."},
        {27, 9, "Unknown changes were rolled back during a rollback rebase."},
        {28, 1, "Removed during a rollback promote."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<CSCMEvent> e = CreateEventFromType(c.type);
        e->SetExtraValue(c.kind);
        // Set for every row, although just kinds 5 and 6 mention the version; the other sentences
        // must leave it out.
        e->SetExtraText2(CQMString("8"));
        CQMString text;
        e->GetDescription(text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(CSCMEvent, LongTextsAreDescribedWhole) {
    auto e = std::make_unique<CSCMEventRepoRenamed>();
    // The temporary string ends with this statement, so the name has to take over the characters
    // during the assignment.
    e->oldName = std::string(3000, 'a').c_str();
    e->newName = "b";
    CQMString text;
    e->GetDescription(text);
    // Besides the 3000 characters there are 13 in "Renamed from ", 4 in " to " and 1 for the new
    // name.
    EXPECT_EQ(text.GetLength(), 3000u + 18u);
}

std::string Order(CSCMEventList& list) {
    // Sorts the caller's list in place, then joins the comments, which are single letters in the
    // test below.
    list.Sort();
    std::string out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) out += list.EventAt(i)->comment.GetText();
    return out;
}

TEST(CSCMEventList, Ordering) {
    // In the first row a leads with its empty version. The version 9 events follow: b without a
    // date, then c and d, which share a date and are ordered by record ids 2 and 3. Then comes e
    // with version 10, which a text comparison would have put before 9. Descending reverses the
    // record id step too, so d comes before c. A secondary of 0xFFFF means that none is chosen,
    // and the date steps in.
    const SortCase cases[] = {
        // Numeric versions; equal versions by date, invalid dates first; then record id.
        {"version then date", 3, 1, 4, "abcde"},
        {"descending", 3, 2, 4, "edcba"},
        {"no secondary: the date", 3, 1, 0xFFFF, "abcde"},
        {"by date alone, then record id", 4, 1, 0xFFFF, "bacde"},
        {"a column above the record id is skipped", 0x6000, 1, 0x6000, "ecdba"},
        {"user ignoring case, then date", 2, 1, 0xFFFF, "cdbea"},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMEventList list;
        // A new list sorts ascending by version and then by date, the same setting as in the first
        // row.
        EXPECT_EQ(list.direction, 1);
        EXPECT_EQ(list.primaryColumn, 3);
        EXPECT_EQ(list.secondaryColumn, 4);
        list.direction = c.direction;
        // The table holds wider numbers than the list's 16-bit column members.
        list.primaryColumn = uint16_t(c.primary);
        list.secondaryColumn = uint16_t(c.secondary);
        const struct {
            const char* comment;
            int32_t id;
            const char* version;
            double when;
            const char* user;
        } events[] = {
            {"e", 1, "10", k1970 + 5, "b"}, {"c", 2, "9", k1970 + 1, "A"}, {"a", 9, "", 0, "c"},
            {"d", 3, "9", k1970 + 1, "a"},  {"b", 5, "9", 0, "B"},
        };
        for (const auto& e : events) {
            auto event = Event<CSCMEventCheckedIn>(e.id, e.version, e.when);
            event->comment = e.comment;
            event->user = e.user;
            list.Append(std::move(event));
        }
        EXPECT_EQ(Order(list), c.expected);
    }
}

}  // namespace
