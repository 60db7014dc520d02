/*
 * Checks repository records and the trees they form: the bytes, the links and settings that
 * reading a root passes down, the inherited integration settings, and the counts. Trees are built
 * with AddSub, written to bytes and read again, since reading a root record is what links a tree.
 * One test reads the same bodies with and without file records and requires both readings to agree
 * on all else. The list tests cover name order, repeated names and the limit on nesting.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/containers/ListWireForms.h"
#include "model/CRepositoryObj.h"
#include "tests/model/ModelWire.h"
#include "tests/model/RichRepositoryFile.h"

namespace {

using namespace wire;

std::vector<uint8_t> NewIntegrationBytes() {
    return Cat({U8(1), Str(""), U32(1), U32(1), U32(1)});
}

// The 70 bytes of a new repository, member by member (no parent: root marker 1).
std::vector<uint8_t> NewRepositoryBytes() {
    return Cat({NewRecordHeader(), Str(""), U32(0), Str(""), U32(0xFFFFFFFF), Str(""), U32(0),
                U32(0), U8(0), U32(0), U8(0), U8(1), U8(1), NewIntegrationBytes(), U8(0), NoDate(),
                U8(1)});
}

std::unique_ptr<CRepositoryObj> Repository(const char* name) {
    auto r = std::make_unique<CRepositoryObj>();
    r->name = name;
    return r;
}

// The name must be set before AddSorted, which orders by it. The parent's list owns the new
// repository, so the returned pointer is valid only as long as that list keeps it. No parent link
// is set here; tests that need one call SetParent on the root afterwards.
CRepositoryObj* AddSub(CRepositoryObj& parent, const char* name) {
    auto r = Repository(name);
    CRepositoryObj* raw = r.get();
    parent.subRepositories.AddSorted(reinterpret_cast<uintptr_t>(r.release()));
    return raw;
}

// The record has to use up its bytes exactly, so this is meant for whole bodies and not for
// shortened ones.
std::unique_ptr<CRepositoryObj> ReadBack(const std::vector<uint8_t>& bytes) {
    auto r = std::make_unique<CRepositoryObj>();
    CQMReqBuffer b;
    Load(b, bytes);
    r->Read(b);
    EXPECT_EQ(b.GetRemaining(), 0u);
    return r;
}

std::string Names(const CRepositoryObjList& list) {
    std::string out;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        out += list.Entry(i)->name.GetText();
        out += " ";
    }
    return out;
}

TEST(CRepositoryObj, GoldenBytesAndCopy) {
    EXPECT_EQ(Written(CRepositoryObj()), NewRepositoryBytes());
    EXPECT_EQ(NewRepositoryBytes().size(), CRepositoryObj::kMinWireBytes);
    // A stub writes the same bytes as a new repository.
    EXPECT_EQ(Written(CRepositoryObjStub()), NewRepositoryBytes());

    CRepositoryObj r;
    r.SetId(4);
    r.name = "src";
    r.inheritedNumber = 6;
    r.archiveDirectory = "/arch/src";
    r.furtherNumber = 7;
    r.comment = "notes";
    // The case bit is 1, so the attributes travel as 0x41. It does not alter the case byte of this
    // repository's own file list: the expected bytes hold 0 there, and reading them back keeps it.
    r.attributes = kRepositoryCaseSensitive | 0x40;
    r.files.Append(std::make_unique<CRepositoryFile>());
    r.inheritIntegration = 0;
    r.integration.defaultConnectionName = "t";
    r.integration.defectAttachment = kAttachmentRequired;
    r.events = std::make_unique<CSCMEventList>();
    r.lastRenamed = COVDateTime(1970, 1, 1, 0, 0, 0);
    // This kind is 2 on the wire, and its value follows as four more bytes.
    r.kind = CRepositoryObj::kKindWithValue;
    r.kindValue = 8;
    const auto bytes =
        Cat({U32(4), U8(0),        U8(0),     Str("src"), U32(6), Str("/arch/src"),
             U32(7), Str("notes"), U32(0x41), U32(1),     U8(0),  Written(*r.files.Entry(1)),
             U32(0), U8(0),        U8(1),     U8(0),      U8(1),  Str("t"),
             U32(3), U32(1),       U32(1),    U8(1),      U32(0), Date(true, 62167219200.0),
             U8(2),  U32(8)});
    EXPECT_EQ(Written(r), bytes);
    EXPECT_EQ(Written(*ReadBack(bytes)), bytes);

    CRepositoryObj copy;
    CopyRecordThroughBuffer(&copy, r);
    EXPECT_EQ(Written(copy), bytes);

    // Any other kind carries no value: the next byte is already the following record.
    CRepositoryObjList list;
    for (const char* name : {"a", "b"}) {
        auto sub = Repository(name);
        sub->kind = 3;
        sub->kindValue = 9;
        list.Append(std::move(sub));
    }
    CQMReqBuffer b;
    CRepositoryObjList::Write(&list, b);
    // The count takes 4 bytes, the case byte 1 and each record 71, which makes 147. A value
    // written for kind 3 would add 4 bytes per record and shift the second one.
    const auto listBytes = BodyOf(b);
    // Two names of one byte each.
    EXPECT_EQ(listBytes.size(), 4 + 1 + 2 * (CRepositoryObj::kMinWireBytes + 1));
    CRepositoryObjList back;
    Load(b, listBytes);
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(Names(back), "a b ");
    EXPECT_EQ(back.Entry(2)->kind, 3);

    CQMString out;
    // Without a string to fill, the call returns null; otherwise it fills the string and returns
    // the text as well.
    EXPECT_EQ(r.GetName(nullptr), nullptr);
    EXPECT_STREQ(r.GetName(&out), "src");
    EXPECT_STREQ(out.GetText(), "src");
}

// Reading a root links the tree: every file knows its repository, every sub-repository its
// parent, and the root's case bit and inherited number pass down whatever the wire said.
TEST(CRepositoryObj, ReadingTheRootLinksTheTree) {
    CRepositoryObj root;
    root.name = "root";
    root.attributes = kRepositoryCaseSensitive;
    root.inheritedNumber = 7;
    root.files.Append(std::make_unique<CRepositoryFile>());
    CRepositoryObj* a = AddSub(root, "a");
    // The 3 is written to the bytes but must come back as the root's 7.
    a->inheritedNumber = 3;
    a->attributes = 0x40;
    a->files.Append(std::make_unique<CRepositoryFile>());
    AddSub(*a, "b")->files.Append(std::make_unique<CRepositoryFile>());

    const auto read = ReadBack(Written(root));
    EXPECT_EQ(read->GetParent(), nullptr);
    EXPECT_EQ(read->files.Entry(1)->repository, read.get());
    CRepositoryObj* readA = read->subRepositories.Entry(1);
    ASSERT_NE(readA, nullptr);
    CRepositoryObj* readB = readA->subRepositories.Entry(1);
    ASSERT_NE(readB, nullptr);
    EXPECT_EQ(readA->GetParent(), read.get());
    EXPECT_EQ(readB->GetParent(), readA);
    // b was given neither a number nor the case bit, so its values show that the root's settings
    // reach further than one level.
    for (const CRepositoryObj* r : {readA, readB}) {
        SCOPED_TRACE(r->name.GetText());
        EXPECT_EQ(r->files.Entry(1)->repository, r);
        EXPECT_EQ(r->inheritedNumber, 7u);
        EXPECT_TRUE(r->IsCaseSensitive());
        EXPECT_EQ(r->files.caseSensitive, 1);
        EXPECT_EQ(r->subRepositories.caseSensitive, 1);
    }
    EXPECT_EQ(readA->attributes, 0x41u);  // the other bits stay

    // A linked sub-repository writes root marker 0: reading it alone links nothing.
    const auto alone = ReadBack(Written(*readA));
    EXPECT_EQ(alone->subRepositories.Entry(1)->GetParent(), nullptr);
}

// Sub-repositories read under one case mode and linked under the other are found by name in
// the new mode, also where the lookup halves.
TEST(CRepositoryObj, LinkingReordersSubRepositoriesForTheNewCaseMode) {
    const char* names[] = {"a", "B", "c", "D", "e", "F", "g", "H", "i", "J", "k", "L"};
    for (uint32_t rootCase : {0u, 1u}) {
        SCOPED_TRACE(rootCase);
        CRepositoryObj root;
        root.attributes = rootCase;
        CRepositoryObj* a = AddSub(root, "a");
        // The list of a starts in the opposite mode to the root. With a case-sensitive root it is
        // written as a, B, c, D and so on, but after linking it needs B, D, F, H, J, L before a. A
        // halving lookup over the old order would miss names.
        a->subRepositories.caseSensitive = rootCase ? 0 : 1;
        for (const char* name : names) AddSub(*a, name);
        const auto read = ReadBack(Written(root));
        const CRepositoryObjList& subs = read->subRepositories.Entry(1)->subRepositories;
        EXPECT_EQ(subs.caseSensitive, rootCase);
        for (const char* name : names) EXPECT_NE(subs.FindByName(name), nullptr) << name;
    }
}

TEST(CRepositoryObj, EffectiveIntegrationWalksUpWhileInheriting) {
    CRepositoryObj grand;
    grand.inheritIntegration = 0;
    grand.integration.defaultConnectionName = "grand";
    CRepositoryObj* parent = AddSub(grand, "p");
    parent->integration.defaultConnectionName = "parent";
    CRepositoryObj* child = AddSub(*parent, "c");
    child->integration.defaultConnectionName = "child";
    // Links the tree from the top, as AddSub left the parents unset and the walk upwards depends
    // on them.
    grand.SetParent(nullptr);

    // New repositories inherit, so child and parent are both passed over, and the walk stops at
    // grand, the first one that does not.
    EXPECT_STREQ(child->GetEffectiveQMProIntegration().defaultConnectionName.GetText(), "grand");
    child->inheritIntegration = 0;
    EXPECT_STREQ(child->GetEffectiveQMProIntegration().defaultConnectionName.GetText(), "child");
    // A root that inherits has nothing above it: its own settings are in force.
    grand.inheritIntegration = 1;
    EXPECT_STREQ(parent->GetEffectiveQMProIntegration().defaultConnectionName.GetText(), "grand");
}

TEST(CRepositoryObj, CountsLeaveDeletedOnesOut) {
    CRepositoryObj root;
    for (bool deleted : {false, true, false}) {
        auto f = std::make_unique<CRepositoryFile>();
        f->SetDeleted(deleted);
        root.files.Append(std::move(f));
    }
    CRepositoryObj* live = AddSub(root, "live");
    live->files.Append(std::make_unique<CRepositoryFile>());
    CRepositoryObj* gone = AddSub(root, "gone");
    gone->SetDeleted(true);
    gone->files.Append(std::make_unique<CRepositoryFile>());
    AddSub(*live, "deeper")->files.Append(std::make_unique<CRepositoryFile>());

    // The root has three files, one of them deleted, which leaves 2. Going into sub-repositories
    // adds one file each from live and deeper. The file in gone is not marked deleted itself, but
    // its repository is, so it stays out.
    EXPECT_EQ(CountNonDeletedItems(root, false), 2u);
    EXPECT_EQ(CountNonDeletedItems(root, true), 4u);
    // Only direct sub-repositories count: gone is deleted and deeper lies one level further down.
    EXPECT_EQ(root.CountSubRepositories(), 1u);
}

void DropFiles(CRepositoryObj& r) {
    r.files.DeleteAll();
    // Entries are numbered from 1, and the null returned past the last one ends the loop.
    for (uint32_t i = 1; CRepositoryObj* sub = r.subRepositories.Entry(i); ++i) DropFiles(*sub);
}

// A tree read without its file records is the tree read with them, less the files: the same
// bytes are taken, and whatever follows the files (the settings, the sub-repositories and
// their own settings) reads the same, also from bodies that end early or carry a damaged byte.
TEST(CRepositoryObj, DroppedFileRecordsLeaveTheRestOfTheTreeAsRead) {
    CRepositoryObj root;
    root.name = "root";
    for (const char* name : {"a.c", "b.c", "c.c"}) root.files.Append(RichRepositoryFile(name));
    root.inheritIntegration = 0;
    root.integration.defaultConnectionName = "tracker";
    root.integration.defectAttachment = kAttachmentRequired;
    root.events = std::make_unique<CSCMEventList>();
    root.kind = CRepositoryObj::kKindWithValue;
    root.kindValue = 5;
    CRepositoryObj* sub = AddSub(root, "lib");
    sub->files.Append(RichRepositoryFile("d.c"));
    sub->inheritIntegration = 0;
    sub->integration.testCaseAttachment = kAttachmentDisabled;
    // Links the tree before it is written, so that lib carries the marker of a sub-repository and
    // not that of a root.
    root.SetParent(nullptr);
    const auto whole = Written(root);

    // Reads one body in both ways into separate buffers and trees. The cursors must agree even if
    // the body is cut or damaged. Since the trees are then compared by what they write, the kept
    // one has to lose its files first.
    auto readBoth = [](const std::vector<uint8_t>& body) {
        CQMReqBuffer kept;
        Load(kept, body);
        CRepositoryObj keptTree;
        keptTree.ReadTree(kept, RepositoryFileRecords::Kept);
        CQMReqBuffer dropped;
        Load(dropped, body);
        CRepositoryObj droppedTree;
        droppedTree.ReadTree(dropped, RepositoryFileRecords::Dropped);
        EXPECT_EQ(dropped.GetCursor(), kept.GetCursor());
        DropFiles(keptTree);
        EXPECT_EQ(Written(droppedTree), Written(keptTree));
    };
    {
        SCOPED_TRACE("whole");
        readBoth(whole);
        CQMReqBuffer b;
        Load(b, whole);
        CRepositoryObj tree;
        tree.ReadTree(b, RepositoryFileRecords::Dropped);
        EXPECT_EQ(b.GetRemaining(), 0u);
        EXPECT_EQ(tree.files.GetCount(), 0u);
        const CRepositoryObj* readSub = tree.subRepositories.Entry(1);
        ASSERT_NE(readSub, nullptr);
        EXPECT_EQ(readSub->files.GetCount(), 0u);
        EXPECT_EQ(readSub->GetParent(), &tree);
        EXPECT_STREQ(tree.GetEffectiveQMProIntegration().defaultConnectionName.GetText(),
                     "tracker");
        EXPECT_EQ(tree.integration.defectAttachment, uint32_t(kAttachmentRequired));
        // The sub-repository does not inherit, so its own setting is the one in force.
        EXPECT_EQ(readSub->GetEffectiveQMProIntegration().testCaseAttachment,
                  uint32_t(kAttachmentDisabled));
        EXPECT_EQ(tree.kindValue, 5u);
    }
    // Each n gives two bodies: the first n bytes alone, and the full length with byte n set to
    // 0xFF. The second kind can spoil a count, a text length, a marker or plain data, depending on
    // where n falls.
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        readBoth(std::vector<uint8_t>(whole.begin(), whole.begin() + long(n)));
        std::vector<uint8_t> damaged = whole;
        damaged[n] = 0xFF;
        readBoth(damaged);
    }
}

// Sub-repositories are kept in name order, one per name under the list's case mode; past
// ten of them the lookup halves.
TEST(CRepositoryObjList, ReadSortsAndDropsRepeatedNames) {
    struct Case {
        const char* what;
        uint8_t caseSensitive;
        std::vector<const char*> names;
        const char* kept;
    };
    // The first of two equal names stays: b arrives before B and is the one kept. In the long case
    // F is dropped in favour of f, which leaves twelve names, enough for the halving lookup.
    const Case cases[] = {
        {"repeated name", 0, {"b", "a", "b"}, "a b "},
        {"repeated in other case", 0, {"b", "B", "a"}, "a b "},
        {"case-sensitive keeps both", 1, {"b", "B", "a"}, "B a b "},
        {"many, reversed, one repeated",
         0,
         {"l", "k", "j", "i", "h", "g", "f", "e", "d", "c", "b", "a", "F"},
         "a b c d e f g h i j k l "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQMReqBuffer b;
        // The body is written record by record, because a list filled through AddSorted would have
        // put the names in order already.
        b.WriteReqU32(uint32_t(c.names.size()));
        b.WriteReqU8(c.caseSensitive);
        for (const char* name : c.names) Repository(name)->Write(b);
        // The records lie behind the message header, so the cursor goes back to the end of the
        // header and not to 0.
        b.SetCursor(MessageHeader::kSize);
        CRepositoryObjList list;
        // Must be gone after the read, which replaces the contents of the list.
        list.Append(Repository("stale"));
        EXPECT_TRUE(list.Read(b));
        EXPECT_EQ(b.GetRemaining(), 0u);
        EXPECT_EQ(Names(list), c.kept);
        // A dropped name is still found, as the entry that was kept matches it under the list's
        // case mode.
        for (const char* name : c.names) EXPECT_NE(list.FindByName(name), nullptr) << name;
        EXPECT_EQ(list.FindByName("zz"), nullptr);
    }

    CRepositoryObjList descending;
    descending.direction = CRepositoryObjList::kDescending;
    for (const char* name : {"a", "c", "b"})
        descending.AddSorted(reinterpret_cast<uintptr_t>(Repository(name).release()));
    EXPECT_EQ(Names(descending), "c b a ");
}

TEST(CRepositoryObjList, ListFormAndReaderRobustness) {
    CQMReqBuffer none;
    EXPECT_TRUE(CRepositoryObjList::Write(nullptr, none));
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));
    CheckListReader<CRepositoryObjList>(NewRepositoryBytes(), true, U8(0));
}

// A chain of sub-repositories deeper than the cap is read down to the cap; the rest of the
// body counts as read, and nothing is read past its end.
TEST(CRepositoryObjList, NestingIsCapped) {
    // The first depth just fits and the second goes three levels beyond the cap.
    for (uint32_t levels : {CRepositoryObjList::kMaxDepth, CRepositoryObjList::kMaxDepth + 3}) {
        SCOPED_TRACE(levels);
        CRepositoryObj root;
        CRepositoryObj* r = &root;
        for (uint32_t i = 0; i < levels; ++i) r = AddSub(*r, "s");
        root.SetParent(nullptr);
        const auto bytes = Written(root);

        CRepositoryObj back;
        CQMReqBuffer b;
        Load(b, bytes);
        back.Read(b);
        // The cursor has to reach the end in both runs, though the deeper chain leaves three
        // levels unread.
        EXPECT_EQ(b.GetCursor(), b.GetEnd());
        uint32_t depth = 0;
        // The condition steps down and tests at once, so the root itself is not counted.
        for (const CRepositoryObj* s = &back; (s = s->subRepositories.Entry(1));) ++depth;
        EXPECT_EQ(depth, CRepositoryObjList::kMaxDepth);
        // Only the chain that fits can return the same bytes; the other one comes back shorter.
        if (levels == CRepositoryObjList::kMaxDepth) {
            EXPECT_EQ(Written(back), bytes);
        }
    }
}

}  // namespace
