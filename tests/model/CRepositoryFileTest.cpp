/*
 * Checks a repository file record against hand-made bytes, from a new record to one with nearly
 * every member set, and then the list that holds such files. Reading has to replace old contents,
 * so records and lists are filled before they are read into. The list is tested for its wire form
 * and for the order that AddSorted produces under each column, direction and case setting.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/containers/ListWireForms.h"
#include "model/CRepositoryFile.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// The 59 bytes of a new file, member by member.
std::vector<uint8_t> NewFileBytes() {
    return Cat({NewRecordHeader(), U32(0), Str(""), U8(0), U8(0), U32(0), NoDate(), NoDate(),
                Str(""), U8(0), U32(0), U8(0), U8(0), U8(0), U8(0), U32(1), U32(0xFFFFFFFF)});
}

// Paths({}) gives a list that exists but holds nothing, which is a different case from a null
// pointer.
std::unique_ptr<CQMStringList> Paths(std::initializer_list<const char*> texts) {
    auto list = std::make_unique<CQMStringList>();
    for (const char* t : texts) list->AddText(t);
    return list;
}

TEST(CRepositoryFile, GoldenBytesReadOverOldMembersAndCopy) {
    EXPECT_EQ(Written(CRepositoryFile()), NewFileBytes());
    EXPECT_EQ(NewFileBytes().size(), CRepositoryFile::kMinWireBytes);

    CRepositoryFile f;
    f.SetId(12);
    f.SetDeleted(true);
    // These two flags together are the 3 in the expected bytes.
    f.flags = kRepositoryFileShared | kRepositoryFileBranched;
    f.name = "a.c";
    f.fileType = 5;
    f.keywordExpansion = kKeywordExpansionOn;
    f.size = 300;
    // A date travels as seconds counted from the start of year 0. The 719528 days up to 1970-01-01
    // make 62167219200 seconds, and the rename a day later adds 86400.
    f.lastModified = COVDateTime(1970, 1, 1, 0, 0, 0);
    f.currentVersion = "4";
    f.checkouts = std::make_unique<CSCMCheckoutInfoList>();
    f.checkouts->Append(std::make_unique<CSCMCheckoutInfo>());
    f.versions.Append(std::make_unique<CSCMVersionInfo>());
    // An event list that is empty still goes out as present, with marker 1 and count 0. Share
    // paths differ: an empty list of those is written as absent.
    f.events = std::make_unique<CSCMEventList>();
    f.sharePaths = Paths({"base/a.c", "other/a.c"});
    f.lastRename = std::make_unique<RepositoryFileRename>();
    f.lastRename->archiveName = "old.c";
    f.lastRename->renamedAt = COVDateTime(1970, 1, 2, 0, 0, 0);
    f.customFieldValues = std::make_unique<CSCMCustomFieldValueList>();
    f.customFieldValues->Append(std::make_unique<CSCMCustomFieldValue>(kCustomFieldInt, 9));
    f.firstNumber = 2;
    f.secondNumber = 3;
    // A U8(1) marker stands before the checkouts, events, share paths, last rename and custom
    // field values, as each of these may be absent. The versions are a plain member and begin
    // directly with their count.
    const auto bytes = Cat({U32(12),
                            U8(0),
                            U8(1),
                            U32(3),
                            Str("a.c"),
                            U8(5),
                            U8(2),
                            U32(300),
                            Date(true, 62167219200.0),
                            NoDate(),
                            Str("4"),
                            U8(1),
                            Written(*f.checkouts),
                            U32(1),
                            Written(*f.versions.Entry(1)),
                            U8(1),
                            U32(0),
                            U8(1),
                            U32(2),
                            Str("base/a.c"),
                            Str("other/a.c"),
                            U8(1),
                            Str("old.c"),
                            Date(true, 62167305600.0),
                            U8(1),
                            Written(*f.customFieldValues),
                            U32(2),
                            U32(3)});
    EXPECT_EQ(Written(f), bytes);

    // Reading drops what the record held: share paths are not appended to old ones, and
    // members the wire leaves absent go.
    CRepositoryFile back;
    back.sharePaths = Paths({"stale"});
    back.versions.Append(std::make_unique<CSCMVersionInfo>());
    CQMReqBuffer b;
    Load(b, bytes);
    back.Read(b);
    EXPECT_EQ(b.GetRemaining(), 0u);
    EXPECT_EQ(Written(back), bytes);
    // The record is full from the first read, so the null pointers below show that members were
    // dropped and not merely never set.
    Load(b, NewFileBytes());
    back.Read(b);
    EXPECT_EQ(back.checkouts, nullptr);
    EXPECT_EQ(back.sharePaths, nullptr);
    EXPECT_EQ(back.versions.GetCount(), 0u);

    CRepositoryFile copy;
    // The destination comes first and the source second.
    CopyRecordThroughBuffer(&copy, f);
    EXPECT_EQ(Written(copy), bytes);
}

TEST(CRepositoryFile, SharePathsAndLastRename) {
    // A list that exists but is empty travels as absent.
    CRepositoryFile f;
    f.sharePaths = Paths({});
    EXPECT_EQ(Written(f), NewFileBytes());

    struct Case {
        const char* what;
        uint32_t flags;
        std::unique_ptr<CQMStringList> paths;
        const char* base;  // null: none
    };
    // The base is the first path, and it is given only for a file with the shared flag. The share
    // base flag alone gives none, even though a path is there.
    Case cases[] = {
        {"shared", kRepositoryFileShared, Paths({"b/a.c", "c/a.c"}), "b/a.c"},
        {"share base only", kRepositoryFileShareBase, Paths({"b/a.c"}), nullptr},
        {"shared, no list", kRepositoryFileShared, nullptr, nullptr},
        {"shared, empty list", kRepositoryFileShared, Paths({}), nullptr},
    };
    // The cases are taken by non-const reference because each path list is moved into the file; a
    // case can be used just once.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.flags = c.flags;
        f.sharePaths = std::move(c.paths);
        const CQMString* base = f.GetShareBasePath();
        if (c.base) {
            ASSERT_NE(base, nullptr);
            EXPECT_STREQ(base->GetText(), c.base);
        } else {
            EXPECT_EQ(base, nullptr);
        }
    }

    // Without a rename the archive name falls back on the current name and the rename date is
    // invalid. With one, both come from lastRename, whatever the file is called now.
    f.name = "new.c";
    EXPECT_FALSE(f.GetLastRenamedDate().IsValid());
    EXPECT_STREQ(f.GetArchiveName().GetText(), "new.c");
    f.lastRename = std::make_unique<RepositoryFileRename>();
    f.lastRename->archiveName = "old.c";
    f.lastRename->renamedAt = COVDateTime(2001, 2, 3, 4, 5, 6);
    EXPECT_EQ(COVBaseDateTime::Compare(f.GetLastRenamedDate(), f.lastRename->renamedAt, true), 0);
    EXPECT_STREQ(f.GetArchiveName().GetText(), "old.c");
}

TEST(CRepositoryFileList, ListFormAndReaderRobustness) {
    CQMReqBuffer none;
    EXPECT_TRUE(CRepositoryFileList::Write(nullptr, none));
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));

    CRepositoryFileList list;
    list.caseSensitive = 1;
    list.Append(std::make_unique<CRepositoryFile>());
    CQMReqBuffer b;
    CRepositoryFileList::Write(&list, b);
    // The list's case byte stands between the count and the first file.
    const auto bytes = Cat({U32(1), U8(1), NewFileBytes()});
    EXPECT_EQ(BodyOf(b), bytes);

    // Reading replaces the files; one file read makes the primary order ascending.
    CRepositoryFileList back;
    back.primaryDirection = CRepositoryFileList::kDescending;
    back.Append(std::make_unique<CRepositoryFile>());
    back.Append(std::make_unique<CRepositoryFile>());
    Load(b, bytes);
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(back.GetCount(), 1u);
    EXPECT_EQ(back.caseSensitive, 1);
    EXPECT_EQ(back.primaryDirection, 0);
    // With no file read, the direction set beforehand stays as it is.
    Load(b, Cat({U32(0), U8(0)}));
    back.primaryDirection = CRepositoryFileList::kDescending;
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(back.primaryDirection, CRepositoryFileList::kDescending);

    CheckListReader<CRepositoryFileList>(NewFileBytes(), true, U8(0));
}

// Files that differ in one key each; the order is given as their names.
TEST(CRepositoryFileList, OrderByColumns) {
    struct FileSpec {
        const char* name;
        uint8_t type;
        uint32_t size;
        const char* version;
        bool modified;  // valid last-modified time (the day is the size)
        int32_t id;
        const char* archiveName;  // null: never renamed
    };
    // The type 0xFF counts as -1, and the id -1 as the highest unsigned number. The file C is the
    // one without a modification time, and b is the one never renamed.
    const FileSpec specs[] = {
        {"b", 2, 30, "9", true, 3, nullptr},
        {"C", 0xFF, 10, "10", false, -1, "0"},
        {"a", 3, 20, "", true, 1, "x"},
    };
    struct Case {
        const char* what;
        int8_t primary;
        uint8_t primaryDirection;
        int8_t secondary;
        uint8_t secondaryDirection;
        uint8_t caseSensitive;
        const char* expected;
    };
    // Directions are 1 for ascending and 2 for descending. As text, the versions sort as empty,
    // 10, 9, which gives aCb. For the archive name b uses its own name, so 0, b, x gives Cba.
    // Where the primary column cannot separate the files, a secondary column of -1 still orders
    // them by name.
    const Case cases[] = {
        {"name ignoring case", 1, 1, -1, 1, 0, "abC"},
        {"name with case", 1, 1, -1, 1, 1, "Cab"},
        {"name descending", 1, 2, -1, 1, 0, "Cba"},
        {"type as signed numbers", 2, 1, -1, 1, 0, "Cba"},
        {"size", 3, 1, -1, 1, 0, "Cab"},
        {"version as text", 4, 1, -1, 1, 0, "aCb"},
        {"last modified, unset first", 5, 1, -1, 1, 0, "Cab"},
        {"record id unsigned", 7, 1, -1, 1, 0, "abC"},
        {"archive name", 8, 1, -1, 1, 0, "Cba"},
        {"equal check-in times, name second", 6, 1, -1, 1, 0, "abC"},
        {"equal check-in times, name second descending", 6, 1, 1, 2, 0, "Cba"},
        {"unknown column, name second", 9, 1, -1, 1, 0, "abC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRepositoryFileList list;
        // Columns, directions and case mode have to be set before the first AddSorted, because
        // each file is placed when it is added.
        list.primaryColumn = c.primary;
        list.primaryDirection = c.primaryDirection;
        list.secondaryColumn = c.secondary;
        list.secondaryDirection = c.secondaryDirection;
        list.caseSensitive = c.caseSensitive;
        for (const FileSpec& s : specs) {
            auto f = std::make_unique<CRepositoryFile>();
            f->name = s.name;
            f->fileType = s.type;
            f->size = s.size;
            f->currentVersion = s.version;
            // Sizes 30 and 20 become 3 and 2 January, so ordering by date agrees with ordering by
            // size for these two.
            if (s.modified) f->lastModified = COVDateTime(2000, 1, int32_t(s.size / 10), 0, 0, 0);
            f->SetId(s.id);
            if (s.archiveName) {
                f->lastRename = std::make_unique<RepositoryFileRename>();
                f->lastRename->archiveName = s.archiveName;
            }
            // The list takes the file as an integer and owns it from here on, hence release; f is
            // null afterwards.
            list.AddSorted(reinterpret_cast<uintptr_t>(f.release()));
        }
        std::string order;
        for (uint32_t i = 1; i <= list.GetCount(); ++i) order += list.Entry(i)->name.GetText();
        EXPECT_EQ(order, c.expected);
    }

    // The record-id key of the sort column that no i8 setting can hold.
    CRepositoryFileList list;
    CRepositoryFile low, high;
    low.SetId(1);
    high.SetId(-1);
    // As unsigned numbers, 1 comes before -1, which is 0xFFFFFFFF.
    EXPECT_EQ(list.CompareRepositoryFileColumn(CRepositoryFileList::kColumnRecordIdSort, low, high),
              -1);
}

}  // namespace
