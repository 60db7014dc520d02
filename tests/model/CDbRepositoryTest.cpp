/*
 * Checks the wire form of one database repository entry, then how lists of them are read, ordered
 * and written. The expected bytes are put together by hand in Entry, so reader and writer are held
 * against a form that neither of them produced. Texts condenses a list into one string, which lets
 * a whole order be compared at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CDbRepository.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// Just the first text and the order number vary. The rest are the values that a new entry writes,
// which WireForm confirms with Entry("", 0).
std::vector<uint8_t> Entry(const char* text, uint16_t order) {
    return Cat({NewRecordHeader(), Str(text), Str(""), U16(order), U8(1), U8(0), U32(0),
                U32(0xFFFFFFFF), Str("")});
}

std::string Texts(const CDbRepositoryList& list) {
    std::string out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) out += list.EntryAt(i)->firstText.GetText();
    return out;
}

TEST(CDbRepository, WireForm) {
    EXPECT_EQ(Written(CDbRepository()), Entry("", 0));
    EXPECT_EQ(Entry("", 0).size(), CDbRepository::kMinWireBytes);
    // Neighbouring fields of the same width get different numbers, so a swapped pair would show in
    // the bytes.
    const auto bytes = Cat({U32(2), U8(0), U8(1), Str("main"), Str("db"), U16(3), U8(7), U8(9),
                            U32(4), U32(5), Str("x")});
    CQMReqBuffer b;
    Load(b, bytes);
    CDbRepository r;
    r.Read(b);
    EXPECT_EQ(r.flagA, 7);  // carried as read
    EXPECT_EQ(Written(r), bytes);
}

TEST(CDbRepositoryList, KeptInOrderOfTheirOrderNumbers) {
    const struct {
        const char* what;
        std::vector<uint8_t> body;
        const char* expected;
    } cases[] = {
        {"equal orders keep their arrival",
         Cat({U32(4), Entry("a", 5), Entry("b", 1), Entry("c", 5), Entry("d", 3)}), "bdac"},
        {"0xFFFF is -1, before 0", Cat({U32(3), Entry("a", 0), Entry("b", 0xFFFF), Entry("c", 1)}),
         "bac"},
    };
    // In the first case b (1) goes before a (5), c (5) goes behind a, and d (3) lands between b
    // and a, giving bdac.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQMReqBuffer b;
        Load(b, c.body);
        CDbRepositoryList list;
        EXPECT_TRUE(ReadDbRepositoryList(b, list));
        EXPECT_EQ(Texts(list), c.expected);
    }

    // A second read places its entries among those already held; the count -1 adds none.
    CDbRepositoryList list;
    CQMReqBuffer first;
    Load(first, Cat({U32(2), Entry("a", 2), Entry("b", 4)}));
    ReadDbRepositoryList(first, list);
    CQMReqBuffer second;
    // Order 3 falls between the held 2 and 4, hence acb.
    Load(second, Cat({U32(1), Entry("c", 3)}));
    ReadDbRepositoryList(second, list);
    EXPECT_EQ(Texts(list), "acb");
    CQMReqBuffer absent;
    Load(absent, U32(0xFFFFFFFF));
    EXPECT_FALSE(ReadDbRepositoryList(absent, list));
    EXPECT_EQ(list.GetCount(), 3u);
    // A null entry is refused, and the list written below still holds three.
    EXPECT_FALSE(list.InsertByOrder(nullptr));

    CQMReqBuffer out;
    CDbRepositoryList::WriteList(out, &list);
    EXPECT_EQ(BodyOf(out), Cat({U32(3), Entry("a", 2), Entry("c", 3), Entry("b", 4)}));
}

}  // namespace
