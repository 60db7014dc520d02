/*
 * Checks the wire form of the requests that add, remove, list, promote and rebase, and of answers
 * to them. Request tests fill a message and compare what it sends with bytes put together by hand;
 * several then call Reset and look again, because Reset clears different fields in different
 * requests. Answer tests go both ways, and the body shared by the promote and rebase answers is
 * also read cut short or malformed, where a part's presence and its contents are judged
 * separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "messages/BranchMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// A whole number far below 2^53, so a double holds it exactly and the date's bytes can be
// compared.
constexpr double kMoment = 63900000000.0;
const Bytes kMinusOne = U32(0xFFFFFFFFu);

// Uses the list's own writer, so tests built on this fix where a file list stands in an answer,
// not how an entry is laid out.
Bytes FileListBytes(const CSCMFileList& list) {
    CQMReqBuffer b;
    CSCMFileList::Write(&list, b);
    return BodyOf(b);
}

// Builds a code array by hand: element size 4, count, then the codes. For {0, 6} that is 4, 2, 0,
// 6, sixteen bytes.
Bytes CodesBytes(std::initializer_list<uint32_t> codes) {
    Bytes out = Cat({U32(4), U32(uint32_t(codes.size()))});
    for (uint32_t c : codes) out = Cat({out, U32(c)});
    return out;
}

std::unique_ptr<CSCMFileListObj> Entry(uint32_t flags, const char* path, const char* name) {
    auto e = std::make_unique<CSCMFileListObj>();
    e->flags = flags;
    e->repositoryPath = path;
    e->name = name;
    return e;
}

// The vector is gone once this returns, so the array must hold its own copy of the codes.
std::unique_ptr<CAdvDynamicArray> Codes(std::vector<uint32_t> codes) {
    auto a = std::make_unique<CAdvDynamicArray>();
    a->AssignItems(codes.data(), uint32_t(codes.size()));
    return a;
}

// Indexes count from 1. If GetItem writes nothing the result is 0, the same as a stored 0, so
// check against codes other than 0: index 2 of {6, 21} gives 21.
uint32_t CodeAt(const LArray& codes, uint32_t index) {
    uint32_t v = 0;
    codes.GetItem(index, &v);
    return v;
}

// What each request of the family writes as constructed: its defaults in table order.
TEST(BranchMessages, NewRequestsCarryTheirDefaults) {
    // Not every default is zero or empty. includeRemoved of the add request starts at 1, as does
    // the second flag byte of each promote and rebase request, and those four also carry a 32-bit
    // -1. The two file requests open with an item count, 0 here, instead of a text.
    CheckNewRequests({
        {"add branch", [] { return std::make_unique<CSCMRequestAddBranch>(); },
         Cat({Str(""), Str(""), NoDate(), Str(""), Str(""), Str(""), U32(0), U8(1), U32(0),
              U32(0)})},
        {"remove branch", [] { return std::make_unique<CSCMRequestRemoveBranch>(); },
         Cat({Str(""), Str(""), Str(""), U8(0), U8(0), U8(0)})},
        {"get branch list", [] { return std::make_unique<CSCMRequestGetBranchList>(); },
         Cat({Str(""), Str(""), U8(0), U8(0)})},
        {"promote branch", [] { return std::make_unique<CSCMRequestPromoteBranch>(); },
         Cat({Str(""), Str(""), Str(""), Str(""), Str(""), kMinusOne, U8(0), U8(1), U8(0)})},
        {"promote file", [] { return std::make_unique<CSCMRequestPromoteFile>(); },
         Cat({U32(0), Str(""), Str(""), Str(""), Str(""), kMinusOne, U8(0), U8(1), U8(0), U8(0),
              U8(0)})},
        {"rebase branch", [] { return std::make_unique<CSCMRequestRebaseBranch>(); },
         Cat({Str(""), NoDate(), Str(""), Str(""), Str(""), Str(""), U8(0), U8(1), U8(0), U32(0),
              kMinusOne, Str("")})},
        {"rebase file", [] { return std::make_unique<CSCMRequestRebaseFile>(); },
         Cat({U32(0), Str(""), Str(""), NoDate(), Str(""), U32(0), Str(""), U8(0), U8(1), U8(0),
              U8(0), U8(0), kMinusOne, Str("")})},
    });
}

// The branch type goes out as 2 and the custom field source as 1, both in 32 bits. includeRemoved
// is set to 0, away from its default, so its byte shows that the field's value was really written.
TEST(CSCMRequestAddBranch, GoldenBytesOfASnapshotBranch) {
    CSCMRequestAddBranch add;
    add.newBranch = "snap";
    add.parentBranch = "Main";
    add.timestamp.SetRaw(kMoment, true);
    add.repository = "Main/src";
    add.comment = "for the release";
    add.branchType = kBranchSnapshot;
    add.includeRemoved = 0;
    add.customFieldSource = CSCMRequestAddBranch::kCopyFromParent;
    add.stateId = 7;
    const Bytes bytes =
        Cat({Head(0x61D, 0x400), Str("snap"), Str("Main"), Date(true, kMoment), Str(""),
             Str("Main/src"), Str("for the release"), U32(2), U8(0), U32(1), U32(7)});
    EXPECT_NE(ExpectRoundTrip(add, bytes), nullptr);

    // Reset restores the constructed values rather than zeros: includeRemoved goes from 0 back to
    // 1, stateId from 7 to 0.
    add.Reset();
    EXPECT_EQ(add.includeRemoved, 1);
    EXPECT_EQ(add.stateId, 0u);
}

// The owner's id and name travel only behind a set presence byte, and are read only then.
TEST(CSCMRequestRemoveBranch, OwnerFieldsOnlyBehindTheirPresenceBytes) {
    const struct {
        const char* what;
        uint8_t hasId;
        uint8_t hasName;
        Bytes tail;
    } cases[] = {
        {"no owner", 0, 0, Cat({U8(0), U8(0)})},
        {"owner id", 1, 0, Cat({U8(1), U32(42), U8(0)})},
        {"owner name", 0, 1, Cat({U8(0), U8(1), Str("ann")})},
        {"both", 1, 1, Cat({U8(1), U32(42), U8(1), Str("ann")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMRequestRemoveBranch remove;
        remove.branch = "dev";
        remove.repository = "Main";
        remove.destroy = 1;
        // The id and the name are filled in for every case, so the presence byte alone decides
        // whether they travel: with both flags 0 the body ends 0 0 although ownerId is 42.
        remove.owner.hasOwnerId = c.hasId;
        remove.owner.ownerId = 42;
        remove.owner.hasOwnerName = c.hasName;
        remove.owner.ownerName = "ann";
        const Bytes bytes =
            Cat({Head(0x61E, 0x400), Str("dev"), Str("Main"), Str(""), U8(1), c.tail});
        std::unique_ptr<CSCMRequestRemoveBranch> back = ExpectRoundTrip(remove, bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->owner.hasOwnerId, c.hasId);
        EXPECT_EQ(back->owner.ownerId, c.hasId ? 42u : 0xFFFFFFFFu);
        EXPECT_EQ(back->owner.hasOwnerName, c.hasName);
        EXPECT_STREQ(back->owner.ownerName.GetText(), c.hasName ? "ann" : "");
    }
}

TEST(CSCMRequestPromoteFile, GoldenBytesAndResetKeepsTheLabel) {
    CSCMRequestPromoteFile promote;
    // A file and a repository go out alike, as plain texts behind a count of 2; nothing in the
    // request says which is which.
    promote.items.AddText("Main/src/a.c");
    promote.items.AddText("Main/src");  // the repository itself
    promote.sourceBranch = "dev";
    promote.comment = "fix";
    promote.labelToApply = "L1";
    promote.preview = 1;
    promote.recursive = 1;
    promote.ignoreBrokenShare = 1;
    const Bytes bytes =
        Cat({Head(0x635, 0x400), U32(2), Str("Main/src/a.c"), Str("Main/src"), Str("dev"), Str(""),
             Str("fix"), Str("L1"), kMinusOne, U8(1), U8(1), U8(1), U8(0), U8(1)});
    std::unique_ptr<CSCMRequestPromoteFile> back = ExpectRoundTrip(promote, bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->items.GetCount(), 2u);

    // labelToApply survives Reset while the items, the other texts and the flags go back to their
    // defaults, so a request used again sends L1 once more unless the label is set anew.
    promote.Reset();
    EXPECT_EQ(Sent(promote), Cat({Head(0x635, 0x400), U32(0), Str(""), Str(""), Str(""), Str("L1"),
                                  kMinusOne, U8(0), U8(1), U8(0), U8(0), U8(0)}));
}

TEST(CSCMRequestRebaseFile, GoldenBytesAndResetEmptiesEverything) {
    CSCMRequestRebaseFile rebase;
    rebase.items.AddText("Main/src/a.c");
    rebase.childBranch = "dev";
    rebase.comment = "sync";
    rebase.timestamp.SetRaw(kMoment, true);
    rebase.labelSearch = "B7";
    rebase.stateId = 3;
    rebase.snapshotBranch = "snap";
    rebase.autoMerge = 0;
    rebase.labelToApply = "R1";
    const Bytes bytes = Cat({Head(0x634, 0x400), U32(1), Str("Main/src/a.c"), Str("dev"),
                             Str("sync"), Date(true, kMoment), Str("B7"), U32(3), Str("snap"),
                             U8(0), U8(0), U8(0), U8(0), U8(0), kMinusOne, Str("R1")});
    EXPECT_NE(ExpectRoundTrip(rebase, bytes), nullptr);

    // The whole message is compared with a new one, so each field changed above must be back at
    // its default, the label included, unlike the promote request's.
    rebase.Reset();
    EXPECT_EQ(Sent(rebase), Sent(*std::make_unique<CSCMRequestRebaseFile>()));
}

// Reset is seen to change only the tail: preview 1 to 0, autoMerge 0 to 1, stateId 4 to 0, value 9
// to -1, R1 to empty. The child branch, timestamp and repository stay, so a request used again for
// another branch must set them itself.
TEST(CSCMRequestRebaseBranch, ResetLeavesTheSearchTextsAndTheTimestamp) {
    CSCMRequestRebaseBranch rebase;
    rebase.childBranch = "dev";
    rebase.timestamp.SetRaw(kMoment, true);
    rebase.repository = "Main";
    rebase.preview = 1;
    rebase.autoMerge = 0;
    rebase.stateId = 4;
    rebase.value = 9;
    rebase.labelToApply = "R1";
    const Bytes bytes =
        Cat({Head(0x621, 0x400), Str("dev"), Date(true, kMoment), Str(""), Str("Main"), Str(""),
             Str(""), U8(1), U8(0), U8(0), U32(4), U32(9), Str("R1")});
    EXPECT_EQ(Sent(rebase), bytes);
    rebase.Reset();
    EXPECT_EQ(Sent(rebase),
              Cat({Head(0x621, 0x400), Str("dev"), Date(true, kMoment), Str(""), Str("Main"),
                   Str(""), Str(""), U8(0), U8(1), U8(0), U32(0), kMinusOne, Str("")}));
}

TEST(CSCMRequestGetBranchListResp, TheListAndTheDateComeBack) {
    CSCMRequestGetBranchListResp answer;
    auto list = std::make_unique<CSCMBranchList>();
    auto branch = std::make_unique<CSCMBranch>();
    branch->name = "dev";
    list->AddBranch(std::move(branch));
    const Bytes listBytes = Written(*list);
    answer.list.Own(std::move(list));
    answer.date.SetRaw(kMoment, true);
    std::unique_ptr<CSCMRequestGetBranchListResp> back = ExpectRoundTrip(
        answer, Cat({Head(0x61F, 0x401), AnswerBase(), U8(1), listBytes, Date(true, kMoment)}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->list.Get(), nullptr);
    EXPECT_TRUE(back->list.IsOwned());
    ASSERT_EQ(back->list.Get()->GetCount(), 1u);
    EXPECT_STREQ(back->list.Get()->BranchAt(1)->name.GetText(), "dev");
    EXPECT_TRUE(back->date.IsValid());
    // The command that keeps the list takes it; the answer no longer deletes it.
    std::unique_ptr<CSCMBranchList> kept = back->list.Release();
    back.reset();
    EXPECT_EQ(kept->GetCount(), 1u);
}

// The four promote and rebase answers share one body; each id builds its own class.
TEST(PromoteRebaseAnswer, GoldenBytesForEveryAnswerId) {
    // A file and a sub-repository, the second list with the file alone.
    const auto results = [](bool withRepository) {
        auto list = std::make_unique<CSCMFileList>();
        list->Append(Entry(0, "Main/src", "a.c"));
        if (withRepository) list->Append(Entry(kFileListSubRepository, "Main/src/lib", ""));
        return list;
    };
    // Four parts, each behind a presence byte of 1. The two lists differ in length and the two
    // code arrays in content, so parts in the wrong order would not match.
    const Bytes body =
        Cat({U8(1), FileListBytes(*results(true)), U8(1), FileListBytes(*results(false)), U8(1),
             CodesBytes({0, 6}), U8(1), CodesBytes({6, 21})});

    const struct {
        MessageTypeId id;
        std::function<std::unique_ptr<PromoteRebaseAnswer>()> make;
        const std::type_info& type;
    } cases[] = {
        {0x620, [] { return std::make_unique<CSCMRequestPromoteBranchResp>(); },
         typeid(CSCMRequestPromoteBranchResp)},
        {0x635, [] { return std::make_unique<CSCMRequestPromoteFileResp>(); },
         typeid(CSCMRequestPromoteFileResp)},
        {0x621, [] { return std::make_unique<CSCMRequestRebaseBranchResp>(); },
         typeid(CSCMRequestRebaseBranchResp)},
        {0x634, [] { return std::make_unique<CSCMRequestRebaseFileResp>(); },
         typeid(CSCMRequestRebaseFileResp)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<PromoteRebaseAnswer> answer = c.make();
        // The session id is expected twice, in the header and in the answer base, hence the two 5s
        // below.
        answer->sessionId = 5;
        answer->resultEntries.Own(results(true));
        answer->secondEntries.Own(results(false));
        answer->statusCodes.Own(Codes({0, 6}));
        answer->actionCodes.Own(Codes({6, 21}));
        const Bytes bytes = Cat({Head(c.id, 0x401, 5), AnswerBase(0, 5), body});
        EXPECT_EQ(Sent(*answer), bytes);

        // Read through the base class so that the typeid check can tell which class the message id
        // led to.
        std::unique_ptr<PromoteRebaseAnswer> read = ReceivedAs<PromoteRebaseAnswer>(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(typeid(*read), c.type);
        ASSERT_NE(read->resultEntries.Get(), nullptr);
        EXPECT_TRUE(read->resultEntries.IsOwned());
        ASSERT_EQ(read->resultEntries.Get()->GetCount(), 2u);
        EXPECT_TRUE(read->resultEntries.Get()->Entry(2)->IsSubRepository());
        ASSERT_NE(read->actionCodes.Get(), nullptr);
        ASSERT_EQ(read->actionCodes.Get()->GetCount(), 2u);
        EXPECT_EQ(CodeAt(*read->actionCodes.Get(), 2), 21u);
        EXPECT_EQ(CodeAt(*read->statusCodes.Get(), 2), 6u);
        // Sending the read answer again covers what is not looked at singly, such as the entries
        // of the second list.
        EXPECT_EQ(Sent(*read), bytes);
    }
}

// A cut or damaged answer: what is present is made and kept, even when its reader finds it
// absent or of another shape; what is missing stays absent.
TEST(PromoteRebaseAnswer, CutAndDamagedBodies) {
    // The bools say which parts are made, not whether they hold anything. In the last row the
    // array announces 3 codes and brings one: it exists, with 0 items rather than 1. An entry list
    // of count -1 is kept as an empty list here, whereas the branch history answer drops such a
    // list.
    const struct {
        const char* what;
        Bytes body;
        bool entries, second, statuses, actions;
    } cases[] = {
        {"response base only", {}, false, false, false, false},
        {"entry list of count -1", Cat({U8(1), kMinusOne}), true, false, false, false},
        {"presence 2 counts as present", Cat({U8(2), U32(0), U8(0), U8(0), U8(0), U8(0)}), true,
         false, false, false},
        {"codes of 2-byte elements", Cat({U8(0), U8(0), U8(1), U32(2), U32(1), U16(9), U8(0)}),
         false, false, true, false},
        {"cut inside the codes", Cat({U8(0), U8(0), U8(0), U8(1), U32(4), U32(3), U32(1)}), false,
         false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CSCMRequestRebaseFileResp> back = ReceivedAs<CSCMRequestRebaseFileResp>(
            Cat({Head(0x634, 0x401), AnswerBase(3, 1, "no"), c.body}));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->cmdStat, 3);
        EXPECT_EQ(back->resultEntries.Get() != nullptr, c.entries);
        EXPECT_EQ(back->secondEntries.Get() != nullptr, c.second);
        EXPECT_EQ(back->statusCodes.Get() != nullptr, c.statuses);
        EXPECT_EQ(back->actionCodes.Get() != nullptr, c.actions);
        // The parts are seen through their common base LArray. The second list is left out because
        // no row has it present; whether a part should be null was judged above.
        for (const LArray* part : {static_cast<const LArray*>(back->resultEntries.Get()),
                                   static_cast<const LArray*>(back->statusCodes.Get()),
                                   static_cast<const LArray*>(back->actionCodes.Get())}) {
            if (part) {
                EXPECT_EQ(part->GetCount(), 0u);
            }
        }
    }
}

}  // namespace
