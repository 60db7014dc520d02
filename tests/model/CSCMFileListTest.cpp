#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/CSCMFileList.h"
#include "tests/model/FileListReadBack.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// The 79 bytes of a new entry, member by member.
std::vector<uint8_t> NewEntryBytes() {
    return Cat({U32(0),  Str(""), Str(""), U32(0),  U16(0),          U32(0),         NoDate(),
                Str(""), U32(0),  Str(""), Str(""), Str(""),         Str(""),        NoDate(),
                U8(0),   U8(0),   U8(0),   U32(0),  U32(0xFFFFFFFF), U32(0xFFFFFFFF)});
}

std::unique_ptr<CSCMFileListObj> Entry(uint32_t flags, const char* path, const char* name) {
    auto e = std::make_unique<CSCMFileListObj>();
    e->flags = flags;
    e->repositoryPath = path;
    e->name = name;
    return e;
}

TEST(CSCMFileListObj, GoldenBytesAndRoundTrip) {
    CSCMFileListObj fresh;
    EXPECT_EQ(Written(fresh), NewEntryBytes());
    EXPECT_EQ(NewEntryBytes().size(), CSCMFileListObj::kMinWireBytes);

    CSCMFileListObj e;
    e.flags = kFileListShared | kFileListCheckedOut;
    e.repositoryPath = "src";
    e.name = "a.c";
    e.firstNumber = 3;
    e.fileType = 2;
    e.size = 10;
    e.modified = COVDateTime(1970, 1, 1, 0, 0, 0);
    e.version = "4";
    e.checksum = 0xCBF43926;
    e.checkedOutBy = "ann";
    e.checkoutLocation = "/w";
    e.firstText = "f";
    e.secondText = "s";
    e.locationMismatch = std::make_unique<CQMString>("");  // present but empty
    e.customFieldValues = std::make_unique<CSCMCustomFieldValueList>();
    e.customFieldValues->Append(std::make_unique<CSCMCustomFieldValue>(kCustomFieldInt, 9));
    e.stateId = 5;
    e.holdingRepositoryId = 6;
    e.ownRepositoryId = 7;
    const auto bytes = Cat({U32(0x1100),
                            Str("src"),
                            Str("a.c"),
                            U32(3),
                            U16(2),
                            U32(10),
                            {1, 0, 0, 0, 0xF8, 0xE8, 0xF2, 0x2C, 0x42},
                            Str("4"),
                            U32(0xCBF43926),
                            Str("ann"),
                            Str("/w"),
                            Str("f"),
                            Str("s"),
                            NoDate(),
                            U8(1),
                            U32(0),
                            U8(0),
                            U8(1),
                            U32(1),
                            U32(2),
                            U32(9),
                            U32(0xFFFFFFFF),
                            U32(5),
                            U32(6),
                            U32(7)});
    EXPECT_EQ(Written(e), bytes);

    // Reading over an entry that holds optional members replaces or drops them.
    CSCMFileListObj back;
    back.shareBasePath = std::make_unique<CQMString>("stale");
    CQMReqBuffer b;
    Load(b, bytes);
    back.Read(b);
    EXPECT_EQ(Written(back), bytes);
    ASSERT_NE(back.locationMismatch, nullptr);
    EXPECT_TRUE(back.locationMismatch->IsEmpty());
    EXPECT_EQ(back.shareBasePath, nullptr);

    // The compactly held texts are emptied again by an entry whose texts are empty.
    CQMReqBuffer fresher;
    Load(fresher, NewEntryBytes());
    back.Read(fresher);
    EXPECT_EQ(Written(back), NewEntryBytes());
    for (const CompactText* text :
         {&back.checkedOutBy, &back.checkoutLocation, &back.firstText, &back.secondText}) {
        EXPECT_TRUE(text->IsEmpty());
        EXPECT_FALSE(text->IsNull());  // as a string read from the wire is
    }
}

TEST(CSCMFileList, AbsentEmptyAndShortForms) {
    CQMReqBuffer b;
    EXPECT_TRUE(CSCMFileList::Write(nullptr, b));
    EXPECT_EQ(BodyOf(b), U32(0xFFFFFFFF));

    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        bool result;
        uint32_t entries;  // read
        uint8_t caseSensitive;
        uint32_t cursorAfter;  // body bytes consumed
    };
    const Case cases[] = {
        {"absent: no flag byte read", Cat({U32(0xFFFFFFFF), U8(1)}), false, 0, 0, 4},
        {"no bytes", {}, true, 0, 0, 0},
        {"empty, case-sensitive", Cat({U32(0), U8(1)}), true, 0, 1, 5},
        {"huge count, one entry", Cat({U32(0x7FFFFFFE), U8(0), NewEntryBytes()}), true, 1, 0,
         5 + 79},
    };
    CSCMFileList earlier;
    earlier.Append(Entry(0, "earlier", "x"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The decoded reader appends behind what the list holds.
        CSCMFileList list;
        list.Append(Entry(0, "kept", "x"));
        Load(b, c.body);
        EXPECT_EQ(CSCMFileList::Read(b, list), c.result);
        EXPECT_EQ(list.GetCount(), 1 + c.entries);
        EXPECT_EQ(list.caseSensitive, c.caseSensitive);
        EXPECT_EQ(b.GetCursor(), MessageHeader::kSize + c.cursorAfter);
        EXPECT_EQ(list.Entry(1)->repositoryPath, "kept");
        if (c.entries == 1) {
            EXPECT_EQ(Written(*list.Entry(2)), NewEntryBytes());
        }

        // The held reader reads in place of what it held.
        auto held = ReadBackHeld(earlier);
        Load(b, c.body);
        EXPECT_EQ(HeldFileList::Read(b, *held), c.result);
        EXPECT_EQ(held->GetCount(), c.entries);
        EXPECT_EQ(held->caseSensitive, c.caseSensitive);
        EXPECT_EQ(b.GetCursor(), MessageHeader::kSize + c.cursorAfter);
        if (c.entries == 1) {
            EXPECT_EQ(Written(*held->Take(1)), NewEntryBytes());
        }
    }

    CSCMFileList list;
    list.caseSensitive = 1;
    list.Append(Entry(1, "p", ""));
    CQMReqBuffer out;
    EXPECT_TRUE(CSCMFileList::Write(&list, out));
    EXPECT_EQ(BodyOf(out), Cat({U32(1), U8(1), Written(*list.Entry(1))}));
}

// The repository paths of a list's entries in order, "-" where a position has none.
template <class List>
std::string Paths(const List& list) {
    std::string out;
    CSCMFileListObj scratch;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        if (i > 1) out += ' ';
        const CSCMFileListObj* e = PeekEntry(list, i, scratch);
        out += e ? e->repositoryPath.GetText() : "-";
    }
    return out;
}

// Files and sub-repositories, removed or not, with paths and names that differ in case only.
void FillMixed(CSCMFileList& list) {
    list.Append(Entry(0, "Src", "Main.c"));
    list.Append(Entry(kFileListRemoved, "src", "gone.c"));
    list.Append(Entry(kFileListSubRepository, "src/sub", ""));
    list.Append(Entry(kFileListSubRepository | kFileListRemoved, "src/old", ""));
    list.Append(Entry(kFileListSubRepository, "Src", "Main.c"));
}

TEST(CSCMFileList, CountsFindAndSort) {
    CSCMFileList list;
    FillMixed(list);
    EXPECT_EQ(list.CountFiles(), 1u);
    EXPECT_EQ(list.CountSubRepositories(), 3u);

    const CQMString path("src"), name("main.C");
    EXPECT_EQ(list.FindEntry(path, name, true), list.Entry(1));
    EXPECT_EQ(list.FindEntry(path, name, false), list.Entry(5));
    list.caseSensitive = 1;
    EXPECT_EQ(list.FindEntry(path, name, true), nullptr);
    EXPECT_EQ(list.FindEntry(CQMString("Src"), CQMString("Main.c"), true), list.Entry(1));
    list.caseSensitive = 0;

    // By path ignoring case, then sub-repositories before files, then by name.
    list.Sort();
    const char* expected[][2] = {
        {"Src", "Main.c"}, {"src", "gone.c"}, {"Src", "Main.c"}, {"src/old", ""}, {"src/sub", ""}};
    EXPECT_TRUE(list.Entry(1)->IsSubRepository());
    for (uint32_t i = 1; i <= 5; ++i) {
        EXPECT_STREQ(list.Entry(i)->repositoryPath.GetText(), expected[i - 1][0]) << i;
        EXPECT_STREQ(list.Entry(i)->name.GetText(), expected[i - 1][1]) << i;
    }
}

// A listing of each kind of entry, its optional members filled, then the text an answer
// reads after its list.
std::vector<uint8_t> ListingThenText() {
    CSCMFileList list;
    auto file = Entry(kFileListCheckedOut, "src", "a.c");
    file->version = "12";
    file->checkedOutBy = "ann";
    file->customFieldValues = std::make_unique<CSCMCustomFieldValueList>();
    file->customFieldValues->Append(std::make_unique<CSCMCustomFieldValue>(kCustomFieldInt, 9));
    list.Append(std::move(file));
    list.Append(Entry(kFileListSubRepository, "src/sub", ""));
    auto shared = Entry(kFileListShared, "src/sub", "b.c");
    shared->shareBasePath = std::make_unique<CQMString>("src/b.c");
    shared->locationMismatch = std::make_unique<CQMString>("/w");
    list.Append(std::move(shared));
    list.Append(Entry(0, "src/sub", "c.c"));
    CQMReqBuffer b;
    CSCMFileList::Write(&list, b);
    b.WriteReqString(CQMString("after"));
    return BodyOf(b);
}

// A walk decodes each held entry as it takes it: it must see what a full read of the answer
// gives, for an intact answer and for one cut short or with a damaged byte anywhere (a late
// entry read up to the end of the message), and the answer's reader must go on from the same
// place. The blocks of one entry each, of a few entries, and of the whole answer.
TEST(CSCMFileList, HeldReadDecodesAsTheFullRead) {
    const std::vector<uint8_t> intact = ListingThenText();
    std::vector<std::vector<uint8_t>> bodies = {intact};
    for (size_t n = 0; n < intact.size(); ++n) {
        bodies.emplace_back(intact.begin(), intact.begin() + n);
        bodies.push_back(intact);
        bodies.back()[n] = 0xFF;
    }
    for (const uint32_t pieceBytes : {1u, 200u, HeldFileList::kPieceBytes}) {
        for (size_t v = 0; v < bodies.size(); ++v) {
            SCOPED_TRACE(testing::Message() << "body " << v << ", blocks of " << pieceBytes);
            CQMReqBuffer fullBytes, heldBytes;
            Load(fullBytes, bodies[v]);
            Load(heldBytes, bodies[v]);
            CSCMFileList full;
            HeldFileList held;
            const bool fullResult = CSCMFileList::Read(fullBytes, full);
            ASSERT_EQ(HeldFileList::Read(heldBytes, held, pieceBytes), fullResult);
            ASSERT_EQ(held.GetCount(), full.GetCount());
            EXPECT_EQ(held.caseSensitive, full.caseSensitive);
            ASSERT_EQ(heldBytes.GetCursor(), fullBytes.GetCursor());
            CQMString fullText, heldText;
            ReadReqString(fullBytes, fullText);
            ReadReqString(heldBytes, heldText);
            EXPECT_EQ(heldText, fullText);
            EXPECT_EQ(held.CountFiles(), full.CountFiles());
            EXPECT_EQ(held.CountSubRepositories(), full.CountSubRepositories());
            CSCMFileListObj scratch;
            for (uint32_t k = 1; k <= full.GetCount(); ++k) {
                const auto expected = Written(*full.Entry(k));
                const CSCMFileListObj* peeked = held.Peek(k, scratch);
                ASSERT_NE(peeked, nullptr) << k;
                EXPECT_EQ(Written(*peeked), expected) << k;
                const std::unique_ptr<CSCMFileListObj> taken = held.Take(k);
                ASSERT_NE(taken, nullptr) << k;
                EXPECT_EQ(Written(*taken), expected) << k;
                // Let go: gone for good.
                EXPECT_EQ(held.Take(k), nullptr) << k;
                EXPECT_EQ(held.Peek(k, scratch), nullptr) << k;
            }
        }
    }
}

// Reads held in blocks of about pieceBytes, then takes every entry in turn as a walk does.
bool ReadHeldAndTake(CQMReqBuffer& b, CSCMFileList& into, uint32_t pieceBytes) {
    HeldFileList held;
    const bool read = HeldFileList::Read(b, held, pieceBytes);
    for (uint32_t k = 1; k <= held.GetCount(); ++k) into.Append(held.Take(k));
    return read;
}

// The least list found on which the two readers parted: two entries announced, the first one
// long (its path) and cut inside its custom values, three bytes left behind it. Two values
// are announced where the bytes after the count hold one (a text) and three bytes more. The
// full read bounded that count by the bytes left in the message, three more than the entry
// has, and kept an empty second value; the held read bounded it by the entry's block and kept
// one. Each entry now reads as if nothing followed it, in both readers and in blocks of any
// size.
TEST(CSCMFileList, AnEntryCutShortReadsAsIfNothingFollowedIt) {
    // Flags, the long path, the name, the numbers, the date, version and checksum.
    const std::vector<uint8_t> head = Cat({U32(0), Str(std::string(63, 'p')), Str(""), U32(0),
                                           U16(0), U32(0), NoDate(), Str(""), U32(0)});
    // The four texts, the date and the two optional texts left out.
    const std::vector<uint8_t> texts =
        Cat({Str(""), Str(""), Str(""), Str(""), NoDate(), U8(0), U8(0)});
    // Two values announced, one text value there.
    const std::vector<uint8_t> values =
        Cat({U8(1), U32(2), U32(kCustomFieldText), U32(7), U32(1), Str("abcde")});
    const std::vector<uint8_t> cut = Cat({U32(2), U8(0), head, texts, values, {'x', 'y', 'z'}});
    const struct {
        const char* what;
        std::function<bool(CQMReqBuffer&, CSCMFileList&)> read;
    } readers[] = {
        {"full", [](CQMReqBuffer& b, CSCMFileList& l) { return CSCMFileList::Read(b, l); }},
        {"held, a block an entry",
         [](CQMReqBuffer& b, CSCMFileList& l) { return ReadHeldAndTake(b, l, 1); }},
        {"held, one block",
         [](CQMReqBuffer& b, CSCMFileList& l) {
             return ReadHeldAndTake(b, l, HeldFileList::kPieceBytes);
         }},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.what);
        CQMReqBuffer b;
        Load(b, cut);
        CSCMFileList list;
        ASSERT_TRUE(reader.read(b, list));
        ASSERT_EQ(list.GetCount(), 2u);
        const CSCMFileListObj* first = list.Entry(1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->repositoryPath, std::string(63, 'p').c_str());
        ASSERT_NE(first->customFieldValues, nullptr);
        ASSERT_EQ(first->customFieldValues->GetCount(), 1u);
        EXPECT_EQ(first->customFieldValues->Entry(1)->GetFieldId(), 7u);
        // The second entry has only the three bytes: no flags, no values.
        const CSCMFileListObj* second = list.Entry(2);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->flags, 0u);
        EXPECT_EQ(second->customFieldValues, nullptr);
    }
}

// What the commands do with a held list besides the walk: the counts see every entry, a
// removal keeps the later positions on their entries (taken ones too), and what moves or adds
// positions takes the entries into a decoded list first.
TEST(CSCMFileList, HeldListAsTheDecodedOne) {
    CSCMFileList source;
    FillMixed(source);
    source.caseSensitive = 1;
    auto body = [](const CSCMFileList& list) {
        CQMReqBuffer b;
        CSCMFileList::Write(&list, b);
        return BodyOf(b);
    };
    // The entries at positions 2 and 3 go, or the last one.
    const std::vector<bool> middleGone = {true, true, false, false, true, true};
    const std::vector<bool> lastGone = {true, true, true, true, true, false};
    struct Case {
        const char* what;
        std::function<void(CSCMFileList&)> change;
        // The same on the held list; none for a change that reshapes the list, made on the
        // decoded list the held one is taken into.
        std::function<void(HeldFileList&)> heldChange;
        const char* paths;
    };
    const Case cases[] = {
        {"as read", [](CSCMFileList&) {}, [](HeldFileList&) {}, "Src src src/sub src/old Src"},
        {"one walked and let go", [](CSCMFileList& l) { l.DeleteEntry(2); },
         [](HeldFileList& l) { l.Take(2); }, "Src - src/sub src/old Src"},
        {"removals", [&](CSCMFileList& l) { l.KeepPositions(middleGone); },
         [&](HeldFileList& l) { l.KeepPositions(middleGone); }, "Src src/old Src"},
        {"the last one removed", [&](CSCMFileList& l) { l.KeepPositions(lastGone); },
         [&](HeldFileList& l) { l.KeepPositions(lastGone); }, "Src src src/sub src/old"},
        {"one walked, then others removed",
         [&](CSCMFileList& l) {
             l.DeleteEntry(1);
             l.KeepPositions(middleGone);
         },
         [&](HeldFileList& l) {
             l.Take(1);
             l.KeepPositions(middleGone);
         },
         "- src/old Src"},
        {"sorted", [](CSCMFileList& l) { l.Sort(); }, nullptr, "Src Src src src/old src/sub"},
        {"one added", [](CSCMFileList& l) { l.Append(Entry(0, "new", "n.c")); }, nullptr,
         "Src src src/sub src/old Src new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto decoded = ReadBack(source);
        auto held = ReadBackHeld(source);
        c.change(*decoded);
        std::unique_ptr<CSCMFileList> taken;
        if (c.heldChange) {
            c.heldChange(*held);
            EXPECT_EQ(held->CountFiles(), decoded->CountFiles());
            EXPECT_EQ(held->CountSubRepositories(), decoded->CountSubRepositories());
            EXPECT_EQ(Paths(*held), c.paths);
            taken = held->TakeAll();
            EXPECT_EQ(held->GetCount(), 0u);
        } else {
            taken = held->TakeAll();
            c.change(*taken);
            EXPECT_EQ(Paths(*taken), c.paths);
        }
        EXPECT_EQ(body(*taken), body(*decoded));
        EXPECT_EQ(Paths(*decoded), c.paths);
    }
}

// A walk lets go of each entry it is done with: the positions after it must not move, or the
// walk would pass over entries.
TEST(CSCMFileList, DeleteEntryKeepsPositions) {
    CSCMFileList list;
    std::unique_ptr<CSCMFileListObj> sorted[] = {Entry(0, "b", "2"), Entry(0, "a", "1"),
                                                 Entry(0, "c", "3")};
    for (auto& e : sorted) ASSERT_TRUE(list.AddEntry(e, true, CSCMFileList::kAddAlways));
    const CSCMFileListObj* third = list.Entry(3);
    list.DeleteEntry(2);
    list.DeleteEntry(2);  // already gone: nothing
    list.DeleteEntry(0);  // no such positions
    list.DeleteEntry(10);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_STREQ(list.Entry(1)->repositoryPath.GetText(), "a");
    EXPECT_EQ(list.Entry(2), nullptr);
    EXPECT_EQ(list.Entry(3), third);
    EXPECT_STREQ(list.Entry(3)->repositoryPath.GetText(), "c");
    for (uint32_t k = 1; k <= 3; ++k) list.DeleteEntry(k);
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.Entry(1), nullptr);
}

TEST(CSCMFileList, AddEntry) {
    CSCMFileList list;
    std::unique_ptr<CSCMFileListObj> none;
    EXPECT_FALSE(list.AddEntry(none, false, CSCMFileList::kAddAlways));

    auto b = Entry(0, "p", "b");
    EXPECT_TRUE(list.AddEntry(b, true, CSCMFileList::kAddAlways));
    EXPECT_EQ(b, nullptr);
    auto a = Entry(0, "p", "a");
    EXPECT_TRUE(list.AddEntry(a, true, CSCMFileList::kAddUnlessFound));
    EXPECT_EQ(list.Entry(1)->name, "a");

    auto again = Entry(0, "P", "A");
    EXPECT_FALSE(list.AddEntry(again, false, CSCMFileList::kAddUnlessFound));
    ASSERT_NE(again, nullptr);  // a refused entry stays the caller's
    EXPECT_FALSE(list.AddEntry(again, false, 2));
    EXPECT_TRUE(list.AddEntry(again, false, CSCMFileList::kAddAlways));
    EXPECT_EQ(list.GetCount(), 3u);
}

// One copy of a file shared into several repositories: where its share base is, whether it
// has a location mismatch, and its check-out location.
struct Copy {
    const char* path;
    bool isBase;
    bool mismatch;
    const char* location = "";
    uint32_t extraFlags = 0;
};

void Fill(CSCMFileList& list, const std::vector<Copy>& copies) {
    for (const Copy& c : copies) {
        auto e = Entry(kFileListShared | c.extraFlags, c.path, "f.c");
        if (c.isBase) {
            e->flags |= kFileListShareBase;
        } else {
            e->shareBasePath = std::make_unique<CQMString>("base/f.c");
        }
        if (c.mismatch) e->locationMismatch = std::make_unique<CQMString>("/here");
        e->checkoutLocation = c.location;
        list.Append(std::move(e));
    }
}

// The paths left once a list read back (decoded or held) has lost its duplicate copies.
template <class List>
std::string WithoutDuplicates(std::unique_ptr<List> back) {
    List::RemoveDuplicateEntries(*back);
    return Paths(*back);
}

std::string WithoutDuplicates(const CSCMFileList& list, bool held) {
    return held ? WithoutDuplicates(ReadBackHeld(list)) : WithoutDuplicates(ReadBack(list));
}

TEST(CSCMFileList, RemoveDuplicateEntries) {
    struct Case {
        const char* what;
        std::vector<Copy> copies;
        const char* kept;
    };
    const Case cases[] = {
        {"only the second has no mismatch",
         {{"base", true, true}, {"a", false, false}, {"b", false, true}},
         "a"},
        {"no mismatch anywhere: the first stays",
         {{"base", true, false}, {"a", false, false}, {"b", false, false}},
         "base"},
        {"every copy has a mismatch: all stay",
         {{"base", true, true}, {"a", false, true}, {"b", false, true}},
         "base a b"},
        {"the third is the one without a mismatch",
         {{"base", true, true}, {"a", false, true}, {"b", false, false}, {"c", false, true}},
         "b"},
        {"other check-out locations are other files",
         {{"base", true, false}, {"a", false, false, "/other"}},
         "base a"},
        {"entries without the shared bit are left alone",
         {{"base", true, false}, {"a", false, false, "", kFileListSubRepository}},
         "base a"},
    };
    // Decoded, and held as a walking command reads its listing.
    for (const bool held : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (held ? ", held" : ""));
            CSCMFileList filled;
            Fill(filled, c.copies);
            filled.Append(Entry(0, "plain", "f.c"));  // not shared: stays in its wire form
            EXPECT_EQ(WithoutDuplicates(filled, held), std::string(c.kept) + " plain");
        }
    }

    // Two groups interleaved, a plain file between them: each group keeps its own keeper and
    // the entries that stay keep their order.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "decoded");
        CSCMFileList filled;
        Fill(filled, {{"base", true, true}});
        filled.Append(Entry(kFileListShared | kFileListShareBase, "x", "g.c"));
        filled.Append(Entry(0, "plain", "f.c"));
        Fill(filled, {{"a", false, false}});
        auto copy = Entry(kFileListShared, "y", "g.c");
        copy->shareBasePath = std::make_unique<CQMString>("x/g.c");
        filled.Append(std::move(copy));
        Fill(filled, {{"b", false, true}});
        EXPECT_EQ(WithoutDuplicates(filled, held), "x plain a");
    }
}

// A walk of the list as the per-file commands walk it: copies of a taken file are passed
// over; the entries named in take (all when take is null) are taken. The visited paths.
std::string Walk(const CSCMFileList& list, const char* take) {
    SharedFileCopies taken;
    std::string visited;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        const CSCMFileListObj* e = list.Entry(i);
        if (!e || taken.IsCopyOfTaken(*e)) continue;
        if (!visited.empty()) visited += ' ';
        visited += e->repositoryPath.GetText();
        if (!take || e->repositoryPath == take) taken.Take(*e);
    }
    return visited;
}

TEST(SharedFileCopies, PassesOverLaterCopiesOfTakenFiles) {
    struct Case {
        const char* what;
        std::vector<Copy> copies;
        const char* take;
        const char* visited;
    };
    const Case cases[] = {
        {"copies of the first: the base path or the base flag, the same location",
         {{"base", true, false},
          {"a", false, true},
          {"b", false, false, "/other"},
          {"c", false, false}},
         nullptr,
         "base b"},
        {"a copy before the taken one is visited, one after it is not",
         {{"base", true, false}, {"a", false, false}, {"b", false, false}},
         "a",
         "base a"},
        {"copies of each of two locations",
         {{"base", true, false, "/one"},
          {"a", false, false, "/two"},
          {"b", false, false, "/one"},
          {"c", false, false, "/two"}},
         nullptr,
         "base a"},
        {"a sub-repository entry that names the same file is passed over too",
         {{"base", true, false}, {"a", false, false, "", kFileListSubRepository}},
         nullptr,
         "base"},
        {"a sub-repository entry is never taken",
         {{"a", false, false, "", kFileListSubRepository}, {"base", true, false}},
         nullptr,
         "a base"},
        {"nothing taken: every copy is visited",
         {{"base", true, false}, {"a", false, false}},
         "",
         "base a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMFileList list;
        Fill(list, c.copies);
        EXPECT_EQ(Walk(list, c.take), c.visited);
    }

    // Entries that point at no share base, or name another file, have no copies.
    CSCMFileList list;
    list.Append(Entry(kFileListShared, "x", "f.c"));
    list.Append(Entry(kFileListShared, "x", "f.c"));
    auto other = Entry(kFileListShared | kFileListShareBase, "y", "f.c");
    list.Append(std::move(other));
    auto named = Entry(kFileListShared, "z", "g.c");
    named->shareBasePath = std::make_unique<CQMString>("y/f.c");
    list.Append(std::move(named));
    EXPECT_EQ(Walk(list, nullptr), "x x y z");
}

}  // namespace
