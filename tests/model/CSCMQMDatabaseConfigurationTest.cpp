/*
 * Checks the connection record for a defect database, the list of such connections, and the
 * smaller defect column and filter records. Tests start from a complete connection built by one
 * helper and change a single property, or compare written bytes with hand-built ones. The
 * connection list owns its entries, counts positions from 1 and appends when read, while CopyTo
 * replaces what the target held. The defect records use free functions to write and read their
 * lists, with the same -1 count for a missing list.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CSCMQMDatabaseConfiguration.h"
#include "model/CSCMQMDefectColumn.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

// The defaults make a connection that IsComplete accepts, so a test that changes one property sees
// the effect of that property alone.
std::unique_ptr<CSCMQMDatabaseConfiguration> Connection(const char* name,
                                                        const char* database = "Bugs",
                                                        int32_t id = 1) {
    auto c = std::make_unique<CSCMQMDatabaseConfiguration>();
    c->SetName(name);
    c->SetServerAddress("tracker.local");
    c->SetServerPort(8080);
    c->SetDatabaseName(database);
    c->SetDatabaseId(id);
    return c;
}

// The order is name, server address, port, database name, database id and extra value. With three
// empty texts this is the minimum size of a connection.
std::vector<uint8_t> NewConnectionBytes() {
    return Cat({NewRecordHeader(), Str(""), Str(""), U32(0), Str(""), U32(0), U32(0)});
}

TEST(CSCMQMDatabaseConfiguration, GoldenBytesCopyAndClone) {
    EXPECT_EQ(Written(CSCMQMDatabaseConfiguration()), NewConnectionBytes());
    EXPECT_EQ(NewConnectionBytes().size(), CSCMQMDatabaseConfiguration::kMinWireBytes);

    auto c = Connection("Main");
    c->SetId(4);
    c->SetModified(true);
    EXPECT_EQ(c->SetExtraValue(0xABCD), 0xABCDu);
    const auto bytes = Cat({U32(4), U8(1), U8(0), Str("Main"), Str("tracker.local"), U32(8080),
                            Str("Bugs"), U32(1), U32(0xABCD)});
    EXPECT_EQ(Written(*c), bytes);

    CSCMQMDatabaseConfiguration copy;
    // CopyFrom takes the record id and the modified mark along with the connection data, although
    // IsEqual does not look at the id.
    copy.CopyFrom(*c);
    EXPECT_TRUE(copy.IsEqual(*c));
    EXPECT_EQ(copy.GetId(), 4);
    EXPECT_TRUE(copy.IsModified());
    // Copying an object onto itself must leave it unchanged, which the byte comparison on the next
    // line confirms.
    EXPECT_EQ(&copy.CopyFrom(copy), &copy);
    EXPECT_EQ(Written(copy), bytes);
    std::unique_ptr<CSCMQMDatabaseConfiguration> clone(c->Clone());
    EXPECT_NE(clone.get(), c.get());
    EXPECT_EQ(Written(*clone), bytes);
    CQMString name;
    EXPECT_STREQ(clone->GetName(name), "Main");
    EXPECT_STREQ(name.GetText(), "Main");
}

TEST(CSCMQMDatabaseConfiguration, EqualityAndCompleteness) {
    const auto base = Connection("Main");
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(CSCMQMDatabaseConfiguration&);
        bool equal;
        bool complete;
    };
    // Equality ignores the record id but compares names with their case. A connection is complete
    // when its name, address and database name are not empty, its database id is not 0 and its
    // port is not negative: port 0 passes, port -1 does not. The two answers are independent, as
    // the port 0 row shows with a connection that is different yet complete.
    const Case cases[] = {
        {"unchanged", [](CSCMQMDatabaseConfiguration&) {}, true, true},
        {"record id only", [](CSCMQMDatabaseConfiguration& c) { c.SetId(9); }, true, true},
        {"name case", [](CSCMQMDatabaseConfiguration& c) { c.SetName("main"); }, false, true},
        {"port 0", [](CSCMQMDatabaseConfiguration& c) { c.SetServerPort(0); }, false, true},
        {"port -1", [](CSCMQMDatabaseConfiguration& c) { c.SetServerPort(-1); }, false, false},
        {"database id 0", [](CSCMQMDatabaseConfiguration& c) { c.SetDatabaseId(0); }, false, false},
        {"no database name", [](CSCMQMDatabaseConfiguration& c) { c.SetDatabaseName(""); }, false,
         false},
        {"no address", [](CSCMQMDatabaseConfiguration& c) { c.SetServerAddress(""); }, false,
         false},
        {"no name", [](CSCMQMDatabaseConfiguration& c) { c.SetName(""); }, false, false},
        {"extra value", [](CSCMQMDatabaseConfiguration& c) { c.SetExtraValue(1); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMQMDatabaseConfiguration changed;
        changed.CopyFrom(*base);
        c.change(changed);
        EXPECT_EQ(changed.IsEqual(*base), c.equal);
        EXPECT_EQ(changed.IsDifferent(*base), !c.equal);
        EXPECT_EQ(changed.IsComplete(), c.complete);
    }
    // Two new connections are equal, although a connection without a name is not complete.
    EXPECT_TRUE(CSCMQMDatabaseConfiguration().IsEqual(CSCMQMDatabaseConfiguration()));
}

TEST(CSCMQMDatabaseConfigurationList, WireFormsReadingAndCopies) {
    CQMReqBuffer none;
    CSCMItemToTrackList::WriteList(none, nullptr);
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));
    // An empty list writes count 0, while the null pointer above writes -1, so a reader can tell
    // the two apart.
    EXPECT_EQ(Written(CSCMQMDatabaseConfigurationList()), U32(0));

    CSCMQMDatabaseConfigurationList list;
    EXPECT_FALSE(list.Append(nullptr));
    list.Append(Connection("B"));
    list.Append(Connection("a"));
    EXPECT_EQ(list.GetListTypeTag(), 0x716D6462u);
    EXPECT_STREQ(list.GetAt(1)->GetConnectionName().GetText(), "B");  // answer order kept
    // Positions start at 1, so with two entries both 0 and 3 are out of range and give null.
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
    const auto bytes = Written(list);
    EXPECT_EQ(bytes, Cat({U32(2), Written(*list.GetAt(1)), Written(*list.GetAt(2))}));

    // Reading appends after what the list holds.
    CSCMQMDatabaseConfigurationList target;
    // The entry already present stays first: 1 kept and 2 read make 3, and the connection named a
    // lands at position 3.
    target.Append(Connection("kept"));
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(target.Read(b));
    ASSERT_EQ(target.GetCount(), 3u);
    EXPECT_STREQ(target.GetAt(3)->GetConnectionName().GetText(), "a");

    // A copy replaces the target's connections with new objects.
    list.CopyTo(target);
    ASSERT_EQ(target.GetCount(), 2u);
    EXPECT_NE(target.GetAt(1), list.GetAt(1));
    EXPECT_EQ(Written(target), bytes);
    // Copying a list onto itself must not clear it first, or its entries would be lost before they
    // could be copied.
    list.CopyTo(list);
    EXPECT_EQ(list.GetCount(), 2u);

    CheckListReader<CSCMQMDatabaseConfigurationList>(NewConnectionBytes(), true);
    CheckCutAndDamaged(bytes, ReadFresh<CSCMQMDatabaseConfigurationList>());
}

TEST(CSCMQMDatabaseConfigurationList, RemoveByIdentity) {
    CSCMQMDatabaseConfigurationList list;
    list.Append(Connection("a"));
    auto twin = Connection("a");
    // The twin has the same content but is another object. Remove compares pointers, so it finds
    // nothing.
    EXPECT_FALSE(list.Remove(twin.get(), false));
    EXPECT_FALSE(list.Remove(nullptr, true));
    CSCMQMDatabaseConfiguration* entry = list.GetAt(1);
    // With false the list lets go of the entry without deleting it, and the caller becomes its
    // owner.
    EXPECT_TRUE(list.Remove(entry, false));
    EXPECT_EQ(list.GetCount(), 0u);
    // The entry is no longer in the list, so the true flag must not delete it. If it did, the
    // delete below would free it a second time.
    EXPECT_FALSE(list.Remove(entry, true));
    delete entry;  // not deleted by the list when not asked
    list.Append(Connection("b"));
    EXPECT_TRUE(list.Remove(list.GetAt(1), true));  // ASan sees a leak otherwise
}

TEST(CSCMQMDatabaseConfigurationList, Sorting) {
    // Column 1 is the connection name and column 2 the database name. gamma and alpha share
    // database b: by name alpha comes first, but with the record id as second column gamma (1)
    // comes before alpha (3). Beta is alone in database a and leads both times.
    const SortCase cases[] = {
        {"built: by name ignoring case", 0, 1, CItemToTrackList::kNoColumn, "alpha Beta gamma"},
        {"name descending", 1, 2, CItemToTrackList::kNoColumn, "gamma Beta alpha"},
        {"database name, then name", 2, 1, CItemToTrackList::kNoColumn, "Beta alpha gamma"},
        {"database name, then record id", 2, 1, CItemToTrackList::kRecordIdColumn,
         "Beta gamma alpha"},
        {"record id", CItemToTrackList::kRecordIdColumn, 1, CItemToTrackList::kNoColumn,
         "gamma Beta alpha"},
    };
    for (const SortCase& c : cases) {
        CSCMQMDatabaseConfigurationList list;
        list.Append(Connection("Beta", "a", 2));
        list.Append(Connection("gamma", "b", 1));
        list.Append(Connection("alpha", "b", 3));
        list.GetAt(1)->SetId(2);
        list.GetAt(2)->SetId(1);
        list.GetAt(3)->SetId(3);
        // A primary column of 0 means SetSort is not called, so the first row tests the order a
        // new list has by itself.
        if (c.primary) list.SetSort(c.primary, c.direction, c.secondary, 1);
        list.Sort();
        std::string order;
        for (uint32_t i = 1; i <= list.GetCount(); ++i) {
            order += (i > 1 ? " " : "") + std::string(list.GetAt(i)->GetConnectionName().GetText());
        }
        EXPECT_EQ(order, c.expected) << c.what;
    }
}

TEST(DefectRecords, GoldenBytesAndReaders) {
    CSCMQMDefectColumnUserSettings settings;
    // These settings have no record header: the body is a text, a u16, the column list with its
    // count, and a second text.
    EXPECT_EQ(Written(settings), Cat({Str(""), U16(1), U32(0), Str("")}));
    settings.firstText = "view";
    settings.value = 7;
    auto column = std::make_unique<CSCMQMDefectColumn>();
    column->columnName = "Summary";
    column->value = 0x1234;
    settings.columns.Append(std::move(column));
    settings.secondText = "x";
    const auto bytes = Cat({Str("view"), U16(7), U32(1), Str("Summary"), U16(0x1234), Str("x")});
    EXPECT_EQ(Written(settings), bytes);
    CQMReqBuffer b;
    Load(b, bytes);
    CSCMQMDefectColumnUserSettings back;
    // The target holds one column before the read. If Read kept it, the written count would be 2
    // instead of 1.
    back.columns.Append(std::make_unique<CSCMQMDefectColumn>());  // replaced, not kept
    back.Read(b);
    EXPECT_EQ(Written(back), bytes);

    CSCMQMDefectFilterList filters;
    auto filter = std::make_unique<CSCMQMDefectFilter>();
    filter->filterId = 9;
    filter->filterName = "Open";
    filters.Append(std::move(filter));
    CQMReqBuffer f;
    WriteDefectFilterList(f, &filters);
    const auto filterBytes = Cat({U32(1), U32(9), Str("Open")});
    EXPECT_EQ(BodyOf(f), filterBytes);
    CQMReqBuffer absent;
    // Both missing lists go into the same buffer, so the expected body is two counts of -1 in a
    // row.
    WriteDefectFilterList(absent, nullptr);
    WriteDefectColumnList(absent, nullptr);
    EXPECT_EQ(BodyOf(absent), Cat({U32(0xFFFFFFFF), U32(0xFFFFFFFF)}));

    // Reading appends; the count -1 reads nothing; a huge count stops at the data.
    const std::vector<std::pair<std::vector<uint8_t>, uint32_t>> reads = {
        {filterBytes, 2}, {U32(0xFFFFFFFF), 1}, {Cat({U32(0x7FFFFFFE), U32(3), Str("")}), 2}};
    // The list starts with one filter, so the expected counts include it: 1 + 1 = 2 for a normal
    // body, 1 for the count -1, and 2 for the huge count whose body holds a single entry. The
    // return value is false for -1 alone; a count larger than the data still returns true.
    for (const auto& [body, count] : reads) {
        CSCMQMDefectFilterList list;
        list.Append(std::make_unique<CSCMQMDefectFilter>());
        Load(b, body);
        EXPECT_EQ(ReadDefectFilterList(b, list), body != U32(0xFFFFFFFF));
        EXPECT_EQ(list.GetCount(), count);
    }
    CSCMQMDefectColumnList columns;
    Load(b, U32(0xFFFFFFFF));
    EXPECT_FALSE(ReadDefectColumnList(b, columns));
    CheckCutAndDamaged(bytes, ReadFresh<CSCMQMDefectColumnUserSettings>());

    CSCMQMDefectRenamableFields names;
    names.first = "Severity";
    names.second = "Found in";
    // The record is just its two texts in order, with neither header nor count.
    EXPECT_EQ(Written(names), Cat({Str("Severity"), Str("Found in")}));
}

}  // namespace
