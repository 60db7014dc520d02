/*
 * Checks the proxy server item, which is a settings part extended by a record header and further
 * fields, and the list that holds such items. A new item takes its last date from the clock, so
 * tests that compare default bytes install a fixed clock first. Reading a single item replaces its
 * content, while reading a list appends to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "model/CSCMProxyServerItem.h"
#include "tests/model/ModelWire.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

int64_t FixedNow() {
    return 1264933230;
}  // 2010-01-31 10:20:30 UTC

// Replaces the clock of "now" while it lives.
struct FixedClock {
    // The constructor keeps the function that was active and the destructor puts it back, even
    // when an ASSERT leaves the test early. Create it before the item whose default date is
    // compared.
    FixedClock() : previous(COVDateTime::SetNowFunction(FixedNow)) {}
    ~FixedClock() { COVDateTime::SetNowFunction(previous); }
    COVDateTime::NowFunction previous;
};

// The three values go out as 8-byte doubles, although valueA and valueC are held as floats.
std::vector<uint8_t> DefaultSettingsBytes() {
    return Cat({Str(""), U16(4901), F64(0.5), F64(0), F64(0), U8(0), U16(0), NoDate(), U8(0), U8(0),
                U8(1)});
}

// The last date is FixedNow counted in seconds from kUnixEpoch, so a new item matches these bytes
// only while FixedClock is in place.
std::vector<uint8_t> DefaultItemBytes() {
    return Cat({NewRecordHeader(), DefaultSettingsBytes(), Str(""), Str(""), U16(0), NoDate(),
                U32(0), F64(0), F64(0), U32(0), NoDate(),
                Date(true, COVDateTime::kUnixEpoch + double(FixedNow()))});
}

std::unique_ptr<CSCMProxyServerItem> Item(int32_t id, const char* name) {
    auto item = std::make_unique<CSCMProxyServerItem>();
    item->SetId(id);
    item->name = name;
    return item;
}

TEST(CSCMProxyServerItem, DefaultsOnTheWireAndTheSettingsPartAlone) {
    FixedClock clock;
    CSCMProxyServerItem item;
    EXPECT_EQ(Written(item), DefaultItemBytes());
    EXPECT_EQ(DefaultItemBytes().size(), CSCMProxyServerItem::kMinWireBytes);
    EXPECT_EQ(item.GetTypeCode(), 0u);

    // Written through its settings part, an item still writes all of itself.
    const CSCMProxyServerSettings& settings = item;
    // Writing is dispatched on the real type of the object, so a settings reference to an item
    // yields the record header and the item's own fields as well.
    EXPECT_EQ(Written(settings), DefaultItemBytes());

    CSCMProxyServerSettings alone;
    EXPECT_EQ(Written(alone), DefaultSettingsBytes());
    EXPECT_EQ(DefaultSettingsBytes().size(), CSCMProxyServerSettings::kMinWireBytes);
}

TEST(CSCMProxyServerItem, EveryFieldComesBackThroughAClone) {
    CSCMProxyServerItem item;
    item.SetId(12);
    item.SetDeleted(true);
    item.name = "edge-1";
    item.port = 5000;
    // 0.25 and -2 are exact in single precision, so they pass through the float fields unchanged.
    item.valueA = 0.25f;
    item.valueB = 3.5;
    item.valueC = -2.0f;
    item.flagA = 1;
    item.number = 7;
    item.date = COVDateTime(2020, 5, 6, 7, 8, 9);
    item.flagB = 2;
    item.flagC = 3;
    item.flagD = 0;
    item.textA = "a";
    item.textB = "b";
    item.itemNumber = 8;
    item.firstDate = COVDateTime(2001, 1, 1, 0, 0, 0);
    item.count = 9;
    item.valueD = 1.5;
    item.valueE = -1.5;
    item.texts.AddText("x");
    item.texts.AddText("y");
    // No fixed clock is installed here, so the dates are made invalid to keep the bytes
    // independent of the time of the run.
    item.secondDate.Invalidate();
    item.thirdDate.Invalidate();
    const std::vector<uint8_t> bytes = Written(item);

    std::unique_ptr<CSCMProxyServerItem> copy(item.Clone());
    EXPECT_EQ(Written(*copy), bytes);
    EXPECT_TRUE(copy->IsDeleted());
    CQMString name;
    EXPECT_STREQ(copy->GetName(name), "edge-1");
    EXPECT_EQ(copy->GetNameString(), &copy->name);

    // Read again from the same bytes, the item holds its texts once.
    CQMReqBuffer b;
    Load(b, bytes);
    // The copy already holds two texts, so a Read that appended would end with four.
    copy->Read(b);
    EXPECT_EQ(copy->texts.GetCount(), 2u);
    EXPECT_EQ(Written(*copy), bytes);
}

TEST(CSCMProxyServerSettings, SinglePrecisionValuesAreNarrowedOnRead) {
    const struct {
        const char* what;
        double sent;
        double kept;
    } cases[] = {
        {"0.1 keeps only float precision", 0.1, double(0.1f)},
        {"beyond the float range", 1e300, std::numeric_limits<double>::infinity()},
        {"below the float range", -1e300, -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMProxyServerSettings settings;
        CQMReqBuffer b;
        // The body stops after valueC, so the later fields keep their defaults. The one-character
        // name explains the size of kMinWireBytes + 1 below.
        Load(b, Cat({Str("p"), U16(1), F64(c.sent), F64(c.sent), F64(c.sent)}));
        settings.Read(b);
        EXPECT_EQ(double(settings.valueA), c.kept);
        EXPECT_EQ(double(settings.valueC), c.kept);
        EXPECT_EQ(settings.valueB, c.sent);  // held as a double
        EXPECT_EQ(Written(settings).size(), CSCMProxyServerSettings::kMinWireBytes + 1);
    }
    CSCMProxyServerSettings settings;
    CQMReqBuffer b;
    Load(b, Cat({Str(""), U16(1), F64(std::nan(""))}));
    settings.Read(b);
    // NaN is not equal to itself, so the check has to use isnan.
    EXPECT_TRUE(std::isnan(settings.valueA));
}

TEST(CSCMProxyServerItem, CutAndDamagedBodiesStayInside) {
    CSCMProxyServerItem item;
    item.texts.AddText("t");
    CheckCutAndDamaged(Written(item), ReadFresh<CSCMProxyServerItem>());
}

TEST(CSCMProxyServerItemList, ReadAppendsAndTheListSortsByRecordIdThenName) {
    CSCMProxyServerItemList sent;
    sent.Append(Item(5, "b"));
    sent.Append(Item(3, "c"));
    EXPECT_EQ(sent.GetListTypeTag(), 1u);
    const std::vector<uint8_t> bytes = Written(sent);
    // 4 bytes hold the count, and the last 2 are the one-letter names of the two items.
    EXPECT_EQ(bytes.size(), 4 + 2 * CSCMProxyServerItem::kMinWireBytes + 2);

    CSCMProxyServerItemList list;
    // Record id 3 is used twice, here and in the sent list, so Sort has to settle the tie by name:
    // a (3), c (3), b (5).
    list.Append(Item(3, "a"));
    CQMReqBuffer b;
    Load(b, bytes);
    ASSERT_TRUE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_STREQ(list.ProxyAt(2)->name.GetText(), "b");  // wire order, not sorted

    list.Sort();
    std::string order;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) order += list.ProxyAt(i)->name.GetText();
    EXPECT_EQ(order, "acb");

    const CSCMProxyServerItem *a = list.ProxyAt(1), *c = list.ProxyAt(2), *last = list.ProxyAt(3);
    // Column 1 compares names. Column 23456 finds the two items with id 3 equal and puts 3 before
    // 5. The unknown column 99 makes any pair here equal instead of failing.
    EXPECT_LT(list.CompareByColumn(1, a, c), 0);
    EXPECT_EQ(list.CompareByColumn(23456, a, c), 0);
    EXPECT_LT(list.CompareByColumn(23456, c, last), 0);
    EXPECT_EQ(list.CompareByColumn(99, a, last), 0);
}

TEST(CSCMProxyServerItemList, ReaderMeetsAbsentEmptyAndHugeCounts) {
    FixedClock clock;
    CheckListReader<CSCMProxyServerItemList>(DefaultItemBytes(), true);
}

}  // namespace
