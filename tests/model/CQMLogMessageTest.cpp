/*
 * Checks the bytes of a log message, the list reader with its absent form, and the sorting of the
 * filtered list. The sort cases all use the same five entries, chosen so that ties, negative
 * values and letter case each affect the result. Order sorts the list it is given and returns the
 * record ids as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CQMLogMessage.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

TEST(CQMLogMessage, WireFormWithASignedKind) {
    CQMLogMessage m;
    EXPECT_EQ(Written(m),
              Cat({NewRecordHeader(), NoDate(), U16(0), Str(""), U32(0), Str(""), Str("")}));
    EXPECT_EQ(Written(m).size(), CQMLogMessage::kMinWireBytes);

    const auto bytes = Cat({U32(4), U8(1), U8(0), Date(true, 63000000000.0), U16(0xFFFF),
                            Str("disk full"), U32(7), Str("b"), Str("c")});
    CQMReqBuffer b;
    Load(b, bytes);
    m.Read(b);
    // The kind is a signed 16-bit number, so 0xFFFF comes back as -1 and not as 65535.
    EXPECT_EQ(m.kind, -1);
    EXPECT_EQ(m.value, 7u);
    EXPECT_STREQ(m.text.GetText(), "disk full");
    EXPECT_EQ(Written(m), bytes);
}

TEST(CQMLogMessageList, ReaderAndAbsentForm) {
    CheckListReader<CQMLogMessageList>(Written(CQMLogMessage()), true);

    CQMReqBuffer b;
    // A missing list and an empty one stay distinguishable: the first is written as the count
    // 0xFFFFFFFF, the second as 0.
    CQMLogMessageList::WriteList(b, nullptr);
    EXPECT_EQ(BodyOf(b), U32(0xFFFFFFFF));
    CQMLogMessageList empty;
    CQMReqBuffer e;
    CQMLogMessageList::WriteList(e, &empty);
    EXPECT_EQ(BodyOf(e), U32(0));
}

// Entries named by their record ids, in the order the sort leaves them.
std::string Order(CQMLogMessageFilteredList& list) {
    // The sort happens here, so sortKey and ascending must be set before the call.
    list.Sort();
    std::string out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        if (!out.empty()) out += ",";
        out += std::to_string(list.EntryAt(i)->GetId());
    }
    return out;
}

TEST(CQMLogMessageFilteredList, SortsByItsKeyThenByRecordId) {
    struct Entry {
        int32_t id;
        bool valid;
        double time;
        int16_t kind;
        uint32_t value;
        const char* text;
    };
    const Entry entries[] = {
        {3, true, 200, 1, 5, "beta"},   {1, true, 100, -2, 0xFFFFFFFF, "Alpha"},
        {2, false, 0, 1, 9, "alpha"},   {0x7FFFFFF0, true, 300, 1, 5, "Beta"},
        {-1, true, 200, 0, 0, "gamma"},
    };
    // Ids 3 and -1 share the time 200, and 3 comes first because ids compare unsigned. Descending
    // turns the ties round too, which makes it the exact reverse. The value 0xFFFFFFFF sorts as
    // -1, before 0. Alpha and alpha are equal as texts, so their ids 1 and 2 decide.
    const struct {
        uint32_t key;
        uint8_t ascending;
        const char* expected;
    } cases[] = {
        {CQMLogMessageFilteredList::kSortTime, 1, "2,1,3,-1,2147483632"},
        {CQMLogMessageFilteredList::kSortTime, 0, "2147483632,-1,3,1,2"},
        {CQMLogMessageFilteredList::kSortKind, 1, "1,-1,2,3,2147483632"},
        {CQMLogMessageFilteredList::kSortValue, 1, "1,-1,3,2147483632,2"},
        {CQMLogMessageFilteredList::kSortText, 1, "1,2,3,2147483632,-1"},
        {0, 1, "1,2,3,2147483632,-1"},  // no key: record ids only, -1 as the highest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CQMLogMessageFilteredList list;
        for (const Entry& e : entries) {
            auto m = std::make_unique<CQMLogMessage>();
            m->SetId(e.id);
            m->time.SetRaw(e.time, e.valid);
            m->kind = e.kind;
            m->value = e.value;
            m->text = e.text;
            list.Append(std::move(m));
        }
        list.sortKey = c.key;
        list.ascending = c.ascending;
        EXPECT_EQ(Order(list), c.expected);
    }
}

}  // namespace
