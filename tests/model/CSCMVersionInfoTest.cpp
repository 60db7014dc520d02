/*
 * Checks the wire form of version records and their lists, and the text line that describes a
 * version. Expected bytes are built by hand and compared in both directions: written from a
 * record, and read into one that is then written again. The list is read and written by free
 * functions, which VersionList and ListBytes wrap for the tests.
 */
#include <gtest/gtest.h>

#include "model/CSCMVersionInfo.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// The list reader under the name the robustness table calls.
struct VersionList : CSCMVersionInfoList {
    // CheckListReader calls a Read member, so this passes the call on to the free function.
    bool Read(CQMReqBuffer& b) { return ReadVersionInfoList(b, *this); }
};

// The 47 bytes of a new version.
std::vector<uint8_t> NewVersionBytes() {
    // The fixed numbers take 30 of the bytes; the two empty texts and the unset date take the
    // other 17. The sum must stay equal to kMinWireBytes.
    return Cat({U32(0), Str(""), U32(0xFFFFFFFF), NoDate(), U16(0), Str(""), U32(0xFFFFFFFF),
                U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(0), U32(1)});
}

// Takes a pointer because a null list is valid: it is written as the count 0xFFFFFFFF alone.
std::vector<uint8_t> ListBytes(const CSCMVersionInfoList* list) {
    CQMReqBuffer b;
    EXPECT_TRUE(WriteVersionInfoList(b, list));
    return BodyOf(b);
}

TEST(CSCMVersionInfo, GoldenBytesAndVersionText) {
    EXPECT_EQ(Written(CSCMVersionInfo()), NewVersionBytes());
    EXPECT_EQ(NewVersionBytes().size(), CSCMVersionInfo::kMinWireBytes);

    const auto bytes = Cat({U32(4000000000u), Str("ann"), U32(2), Date(true, 62167219200.0),
                            U16(kVersionInherited | kVersionRebasedWithMerge), Str("note"), U32(3),
                            U32(12), U32(4), U32(5), U32(6)});
    CSCMVersionInfo v;
    CQMReqBuffer b;
    Load(b, bytes);
    v.Read(b);
    EXPECT_EQ(b.GetRemaining(), 0u);
    EXPECT_EQ(Written(v), bytes);
    // The number must be printed as unsigned. Taken as a signed 32-bit value, 4000000000 would
    // appear as -294967296.
    EXPECT_STREQ(v.GetVersionText().GetText(), "4000000000");
    // inheritedFrom is the second of the five numbers after the second text, here 3, 12, 4, 5, 6.
    EXPECT_EQ(v.inheritedFrom, 12u);
}

TEST(CSCMVersionInfo, ShortBodyReadsZeroForWhatIsMissing) {
    // The body ends after the second text: the five numbers after it read as 0.
    const auto bytes = Cat({U32(3), Str("a"), U32(2), NoDate(), U16(1), Str("b")});
    CSCMVersionInfo v;
    CQMReqBuffer b;
    Load(b, bytes);
    v.Read(b);
    // Missing numbers do not keep the constructor's values: the last one is 1 in a new version but
    // 0 here.
    EXPECT_EQ(Written(v), Cat({bytes, U32(0), U32(0), U32(0), U32(0), U32(0)}));
}

TEST(CSCMVersionInfoList, ListFormAbsentListAndRobustness) {
    EXPECT_EQ(ListBytes(nullptr), U32(0xFFFFFFFF));

    CSCMVersionInfoList list;
    for (uint32_t n : {1u, 2u}) {
        auto v = std::make_unique<CSCMVersionInfo>();
        v->version = n;
        list.Append(std::move(v));
    }
    const auto bytes = ListBytes(&list);
    EXPECT_EQ(bytes, Cat({U32(2), Written(*list.Entry(1)), Written(*list.Entry(2))}));

    // Reading replaces the versions held; the absent count empties the list and says false.
    VersionList back;
    back.Append(std::make_unique<CSCMVersionInfo>());
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(ListBytes(&back), bytes);
    Load(b, U32(0xFFFFFFFF));
    EXPECT_FALSE(back.Read(b));
    EXPECT_EQ(back.GetCount(), 0u);

    CheckListReader<VersionList>(NewVersionBytes(), true);
}

}  // namespace

namespace {

TEST(CSCMVersionInfo, ListingLineNamesHowTheVersionCameAbout) {
    // When both merge bits of a pair are set, the one without a merge wins. The inherited note
    // goes into the first bracket, the promoted or rebased note into the second.
    const struct {
        uint16_t flags;
        const char* line;
    } cases[] = {
        {0, "12  (ann)(note)\n"},
        {kVersionInherited, "12  (ann - Inherited from 9)(note)\n"},
        {kVersionPromotedWithMerge | kVersionPromotedWithoutMerge,
         "12  (ann)(note - Promoted W/O Merge)\n"},
        {kVersionPromotedWithMerge, "12  (ann)(note - Promoted With Merge)\n"},
        {kVersionRebasedWithoutMerge | kVersionRebasedWithMerge,
         "12  (ann)(note - Rebased W/O Merge)\n"},
        {kVersionInherited | kVersionRebasedWithMerge,
         "12  (ann - Inherited from 9)(note - Rebased With Merge)\n"},
    };
    for (const auto& c : cases) {
        CSCMVersionInfo v;
        v.version = 12;
        v.firstText = "ann";
        v.secondText = "note";
        // Set in every case, so lines without "Inherited from 9" show that the flag decides, not
        // the number.
        v.inheritedFrom = 9;
        v.flags = c.flags;
        // The line is added to text already present, which must stay in front.
        CQMString line("kept: ");
        v.AppendListingLine(line);
        EXPECT_EQ(std::string(line.GetText()), std::string("kept: ") + c.line) << c.flags;
    }
}

}  // namespace
