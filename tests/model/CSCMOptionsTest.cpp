/*
 * Checks the server options record, whose 84 fields are addressed by position and written one
 * after another without tags. The helpers build the body of a new record in pieces, so tests can
 * replace the middle or the end while the rest stays valid. Two exclusion texts, an extension
 * table and a table of display names sit among the plain numbers and texts, and Read must replace
 * what these held before. The extension table is also tested alone.
 */
#include <gtest/gtest.h>

#include "model/CSCMOptions.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// The wire form of a new record, field by field from the table of server options: fields 1
// to 50, the two exclusion texts, the extension table, fields 54 to 82, the display names and
// field 84.
const std::vector<uint8_t> kEmpty = Str("");

// Nothing on the wire names a field, so a value of the wrong width or one too many shifts
// everything behind it. The trailing comments give the positions; field 39, for example, is the
// u16 5100.
std::vector<uint8_t> Fields1To50() {
    const auto& e = kEmpty;
    return Cat({
        U16(0),
        U16(0),
        U16(0),
        e,
        U8(0),
        U8(0),
        e,
        e,
        e,
        U8(0),  // 1-10
        e,
        e,
        U8(0),
        U8(0),
        e,
        U8(0),
        U8(1),
        U16(1),
        U8(0),
        U8(1),  // 11-20
        e,
        U8(0),
        U8(0),
        U8(0),
        U16(0),
        U8(0),
        U16(128),
        U8(0),
        U8(0),
        U8(0),  // 21-30
        U32(8),
        U32(0),
        U32(0),
        U32(0),
        U32(0),
        e,
        Str("admin"),
        Str("localhost"),  // 31-38
        U16(5100),
        e,
        U16(1),
        U16(0),
        Str("Velmarin SCM"),
        e,
        U8(0),
        U8(0),  // 39-46
        e,
        e,
        U16(0),
        U8(1),  // 47-50
    });
}

std::vector<uint8_t> Fields54To82() {
    const auto& e = kEmpty;
    return Cat({
        U8(1), U16(128), U16(128), U16(70), U8(0),   NoDate(), e,       e,        e,
        e,  // 54-63
        e,     U8(0),    U8(1),    U16(1),  U8(0),   U16(2),   U8(0),   e,        U16(1),
        e,                                                                                 // 64-73
        e,     U8(1),    U16(0),   U8(0),   U16(10), U16(100), U16(60), U16(120), U16(5),  // 74-82
    });
}

// Three terms with four forms each make the 12 entries: singular and plural, both capitalised and
// in lower case. An entry is a u32 id followed by its text, and the ids form three separate runs
// of four.
std::vector<uint8_t> DefaultDisplayNames() {
    return Cat({U32(12),
                U32(26001),
                Str("Defect"),
                U32(26002),
                Str("defect"),
                U32(26003),
                Str("Defects"),
                U32(26004),
                Str("defects"),
                U32(26036),
                Str("Test Case"),
                U32(26037),
                Str("test case"),
                U32(26038),
                Str("Test Cases"),
                U32(26039),
                Str("test cases"),
                U32(26063),
                Str("Requirement"),
                U32(26064),
                Str("requirement"),
                U32(26065),
                Str("Requirements"),
                U32(26066),
                Str("requirements")});
}

// The two empty texts are fields 51 and 52, the count 0 is the extension table in 53, the display
// names are field 83, and the last byte is field 84.
std::vector<uint8_t> DefaultOptionsBytes() {
    return Cat(
        {Fields1To50(), kEmpty, kEmpty, U32(0), Fields54To82(), DefaultDisplayNames(), U8(1)});
}

TEST(CSCMOptions, GoldenBytesOfANewRecordAndRoundTrip) {
    CSCMOptions fresh;
    const auto bytes = DefaultOptionsBytes();
    EXPECT_EQ(Written(fresh), bytes);
    EXPECT_EQ(fresh.fieldDisplayNames.GetCount(), 12u);

    CSCMOptions back;
    // The target starts with other values and with its own 12 display names. Equal bytes after
    // Read show that the fields were overwritten and the names replaced, not doubled to 24.
    back.SetNumber(1, 7);
    back.SetText(4, CQMString("x"));
    CQMReqBuffer b;
    Load(b, bytes);
    back.Read(b);
    EXPECT_EQ(b.GetRemaining(), 0u);
    EXPECT_EQ(Written(back), bytes);
}

TEST(CSCMOptions, FieldsByPosition) {
    CSCMOptions o;
    EXPECT_EQ(o.GetNumber(39), 5100u);
    EXPECT_EQ(o.GetText(43), "Velmarin SCM");
    o.SetNumber(5, 0x1FF);  // a u8 field keeps its width
    EXPECT_EQ(o.GetNumber(5), 0xFFu);
    // A u16 field keeps the low 16 bits, so 0x12345 becomes 0x2345.
    o.SetNumber(1, 0x12345);
    EXPECT_EQ(o.GetNumber(1), 0x2345u);
    o.SetNumber(4, 3);  // a text field has no number
    EXPECT_EQ(o.GetNumber(4), 0u);
    EXPECT_EQ(o.GetText(5), "");
    // Positions run from 1 to 84. Outside that range GetNumber answers 0, the same as for a field
    // that holds 0.
    EXPECT_EQ(o.GetNumber(0), 0u);
    EXPECT_EQ(o.GetNumber(85), 0u);

    EXPECT_FALSE(o.CheckinListsAllUsers());
    // Any non-zero value counts as set, not just 1.
    o.SetNumber(CSCMOptions::kCheckinListsAllUsersField, 2);
    EXPECT_TRUE(o.CheckinListsAllUsers());
}

TEST(CSCMOptions, ReadParsesExclusionsAndReplacesTables) {
    const auto lead = Fields1To50();
    struct Case {
        const char* what;
        std::vector<uint8_t> rest;  // fields 51 on
        const char* extensions;
        const char* names;
        uint32_t tableEntries;
        uint32_t displayNames;
    };
    const auto tail = Fields54To82();
    // Field 77 set.
    auto tailAllUsers = tail;
    // Five u16 fields, 78 to 82, follow field 77 and take 10 bytes, so its single byte is the
    // eleventh from the end. Adding a field to the tail or widening one moves this offset.
    tailAllUsers[tail.size() - 11] = 1;
    // One bad entry refuses the whole text: "x;*" leaves the list empty, without x. The short body
    // ends after field 51, and still the 12 display names of the new record are gone, so Read
    // clears the tables even when their bytes never arrive.
    const Case cases[] = {
        {"lists, a table and no display names",
         Cat({Str("*.obj;*.exe"), Str("a;b"), U32(2), Str("TXT"), U32(2), Str("txt"), U32(3),
              tailAllUsers, U32(0), U8(1)}),
         "*.obj;*.exe", "a;b", 2, 0},
        {"refused texts leave the lists empty",
         Cat({Str("*.a.b"), Str("x;*"), U32(0), tail, U32(1), U32(5), Str("n"), U8(1)}), "", "", 0,
         1},
        {"a body that ends early", Cat({Str("*.c")}), "*.c", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMOptions o;
        CQMReqBuffer b;
        Load(b, Cat({lead, c.rest}));
        o.Read(b);
        EXPECT_EQ(JoinExcludedExtensions(o.exclusion), c.extensions);
        EXPECT_EQ(JoinExcludedFileNames(o.exclusion), c.names);
        EXPECT_EQ(o.extensionTypes.GetCount(), c.tableEntries);
        EXPECT_EQ(o.fieldDisplayNames.GetCount(), c.displayNames);
    }

    // Extensions that differ only in case are both kept, in arrival order.
    CSCMOptions o;
    CQMReqBuffer b;
    Load(b, Cat({lead, cases[0].rest}));
    o.Read(b);
    EXPECT_EQ(o.extensionTypes.Entry(1)->extension, "TXT");
    EXPECT_EQ(o.extensionTypes.Entry(2)->extension, "txt");
    EXPECT_EQ(o.GetNumber(CSCMOptions::kCheckinListsAllUsersField), 1u);
}

TEST(CFileExtensionToFileTypeList, SortedReadAndBoundedCount) {
    CQMReqBuffer b;
    // The entries arrive unsorted and are held and written in sorted order, with the empty
    // extension first.
    Load(b, Cat({U32(3), Str("c"), U32(2), Str("B"), U32(3), Str(""), U32(7)}));
    CFileExtensionToFileTypeList list;
    list.Read(b);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.Entry(1)->extension, "");
    EXPECT_EQ(list.Entry(2)->extension, "B");
    EXPECT_EQ(list.Entry(3)->fileType, 2u);
    EXPECT_EQ(Written(list), Cat({U32(3), Str(""), U32(7), Str("B"), U32(3), Str("c"), U32(2)}));

    // A huge count reads what the body holds; an entry cut short keeps file type 0.
    Load(b, Cat({U32(0xFFFFFFFF), Str("x"), U32(0)}));
    // Here 0xFFFFFFFF is just a large count, not the mark of an absent list: the one entry present
    // is read. The three entries from before are replaced.
    list.Read(b);
    EXPECT_EQ(list.GetCount(), 1u);
    Load(b, Cat({U32(1), Str("abcd")}));
    list.Read(b);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.Entry(1)->fileType, 0u);
}

}  // namespace
