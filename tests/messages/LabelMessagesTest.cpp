#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "core/protocol/CQMRequestUndefined.h"
#include "messages/LabelMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

const Bytes kMinusOne = U32(0xFFFFFFFFu);

std::vector<uint32_t> Ids(const CAdvDynamicArray* ids) {
    std::vector<uint32_t> out;
    for (uint32_t i = 1; ids && i <= ids->GetCount(); ++i) {
        uint32_t v = 0;
        ids->GetItem(i, &v);
        out.push_back(v);
    }
    return out;
}

// The label command puts a label on (apply 1, with a version), the unlabel command takes it
// off (apply 0, no version); both send no id lists.
TEST(CSCMRequestLabelFileOrDirectory, LabelAndUnlabelGoldenBytes) {
    const struct {
        const char* what;
        uint8_t apply;
        const char* version;
        uint8_t overwrite;
    } cases[] = {
        {"label", 1, "4", 1},
        {"unlabel", 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMRequestLabelFileOrDirectory request;
        request.items.AddText("a.c");
        request.branch = "dev";
        request.labelName = "B7";
        request.repository = "Main/src";
        request.version = c.version;
        request.overwrite = c.overwrite;
        request.apply = c.apply;
        const Bytes bytes = Cat({Head(0x625, 0x400), U32(1), Str("a.c"), U32(0), U32(0), U32(0),
                                 Str("dev"), Str(""), Str("B7"), kMinusOne, Str("Main/src"),
                                 Str(c.version), U8(0), U8(c.overwrite), U8(c.apply)});
        EXPECT_EQ(Sent(request), bytes);
        EXPECT_EQ(Sent(*ReadAs<CSCMRequestLabelFileOrDirectory>(bytes)), bytes);
    }
}

// Id lists: a positive count makes an owned list of that many ids (cut to what the body
// holds); 0 or a count negative as a signed number leaves the list absent.
TEST(CSCMRequestGetOldLabelBranchListResp, IdListsWithoutAResponseBase) {
    const struct {
        const char* what;
        Bytes body;
        std::vector<uint32_t> first, second;
        bool firstPresent;
    } cases[] = {
        {"two ids, none", Cat({U32(2), U32(5), U32(6), U32(0)}), {5, 6}, {}, true},
        {"negative count", Cat({U32(0x80000000u), U32(1), U32(9)}), {}, {9}, false},
        {"count beyond the body", Cat({U32(1000), U32(5), U32(6)}), {5, 6}, {}, true},
        {"empty body", {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CSCMRequestGetOldLabelBranchListResp> back =
            ReceivedAs<CSCMRequestGetOldLabelBranchListResp>(Cat({Head(0x6DE, 0x401), c.body}));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->firstIds.Get() != nullptr, c.firstPresent);
        EXPECT_EQ(Ids(back->firstIds.Get()), c.first);
        EXPECT_EQ(Ids(back->secondIds.Get()), c.second);
        EXPECT_EQ(back->cmdStat, 0);
        EXPECT_TRUE(back->messageText.IsEmpty());
    }
    CSCMRequestGetOldLabelBranchListResp answer;
    auto ids = std::make_unique<CAdvDynamicArray>();
    const uint32_t values[] = {5, 6};
    ids->AssignItems(values, 2);
    answer.secondIds.Own(std::move(ids));
    ExpectRoundTrip(answer, Cat({Head(0x6DE, 0x401), U32(0), U32(2), U32(5), U32(6)}));
}

TEST(CSCMRequestUpdateLabel, CreateAndRenameGoldenBytes) {
    const auto make = [](const char* current, const char* name, const char* description,
                         const char* branch, uint8_t create) {
        auto r = std::make_unique<CSCMRequestUpdateLabel>();
        r->currentName = current;
        r->labelName = name;
        r->description = description;
        r->mainline = "Main";
        r->branch = branch;
        r->hidden = create;  // addlabel -i
        r->create = create;
        r->rename = create ? 0 : 1;
        return r;
    };
    const struct {
        const char* what;
        std::unique_ptr<CSCMRequestUpdateLabel> request;
        Bytes body;
    } cases[] = {
        {"create, global", make("", "B7", "build 7", "", 1),
         Cat({kMinusOne, Str(""), Str("B7"), Str("build 7"), kMinusOne, Str("Main"), kMinusOne,
              Str(""), U8(1), U8(1), U8(0)})},
        {"create, scoped to a branch", make("", "B7", "", "dev", 1),
         Cat({kMinusOne, Str(""), Str("B7"), Str(""), kMinusOne, Str("Main"), kMinusOne, Str("dev"),
              U8(1), U8(1), U8(0)})},
        {"rename", make("B7", "B8", "", "", 0),
         Cat({kMinusOne, Str("B7"), Str("B8"), Str(""), kMinusOne, Str("Main"), kMinusOne, Str(""),
              U8(0), U8(0), U8(1)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = Cat({Head(0x6D4, 0x400), c.body});
        EXPECT_EQ(Sent(*c.request), bytes);
        EXPECT_EQ(Sent(*ReadAs<CSCMRequestUpdateLabel>(bytes)), bytes);
        c.request->Reset();
        EXPECT_TRUE(c.request->currentName.IsEmpty());
        EXPECT_TRUE(c.request->labelName.IsEmpty());
        EXPECT_TRUE(c.request->description.IsEmpty());
        EXPECT_STREQ(c.request->mainline.GetText(), "Main");
    }
}

TEST(LabelMessages, DeleteAndListRequests) {
    CSCMRequestDeleteLabel remove;
    remove.labelName = "B7";
    remove.mainline = "Main";
    EXPECT_EQ(Sent(remove), Cat({Head(0x6D5, 0x400), kMinusOne, Str("B7"), Str("Main"), Str("")}));

    CSCMRequestGetEnhancedLabelList list;
    list.mainline = "Main";
    ExpectRoundTrip(list, Cat({Head(0x6DA, 0x400), Str("Main"), kMinusOne, Str(""), Str("")}));
}

// The three requests that are only sent have no factory entry: their ids build the unknown
// request.
TEST(LabelMessages, SentOnlyRequestsAreUnknownToTheFactory) {
    for (MessageTypeId id : {0x625, 0x6D4, 0x6D5}) {
        SCOPED_TRACE(id);
        std::unique_ptr<CQMRequestUndefined> m = ReceivedAs<CQMRequestUndefined>(Head(id, 0x400));
        EXPECT_NE(m, nullptr);
    }
}

TEST(CSCMRequestGetEnhancedLabelListResp, LabelsWhenPresentAndAnEmptyResultWhenNot) {
    const Bytes head = Cat({Head(0x6DA, 0x401), AnswerBase()});
    std::unique_ptr<CSCMRequestGetEnhancedLabelListResp> back =
        ReceivedAs<CSCMRequestGetEnhancedLabelListResp>(Cat({head, U8(0), U8(0), U8(0), U8(1)}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->labels.Get(), nullptr);
    EXPECT_EQ(back->flag, 1);

    CSCMRequestGetEnhancedLabelListResp answer;
    auto labels = std::make_unique<CSCMEnhancedLabelList>();
    auto label = new CSCMEnhancedLabel;
    label->name = "B7";
    label->branchName = "dev";
    labels->Add(label);
    const Bytes labelBytes = Written(*labels);
    answer.labels.Own(std::move(labels));
    auto names = std::make_unique<CQMStringList>();
    names->AddText("dev");
    answer.names.Own(std::move(names));
    auto lists = std::make_unique<CSCMEnhancedLabelListList>();
    lists->Append(std::make_unique<CSCMEnhancedLabelList>());
    answer.labelLists.Own(std::move(lists));
    back = ExpectRoundTrip(answer, Cat({head, U8(1), labelBytes, U8(1), U32(1), Str("dev"), U8(1),
                                        U32(1), U32(0), U8(0)}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->labels.Get(), nullptr);
    EXPECT_TRUE(back->labels.IsOwned());
    ASSERT_EQ(back->labels.Get()->GetCount(), 1u);
    EXPECT_STREQ(back->labels.Get()->LabelAt(1)->name.GetText(), "B7");
    ASSERT_NE(back->labelLists.Get(), nullptr);
    EXPECT_EQ(back->labelLists.Get()->GetCount(), 1u);
}

TEST(CSCMRequestGetOldLabelListResp, TheOldLabelList) {
    CSCMRequestGetOldLabelListResp answer;
    auto labels = std::make_unique<CSCMLabelList>();
    auto label = new CSCMLabel;
    label->name = "B7";
    label->comment = "build 7";
    labels->Add(label);
    const Bytes labelBytes = Written(*labels);
    answer.list.Own(std::move(labels));
    std::unique_ptr<CSCMRequestGetOldLabelListResp> back =
        ExpectRoundTrip(answer, Cat({Head(0x6DC, 0x401), AnswerBase(), U8(1), labelBytes}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->list.Get(), nullptr);
    ASSERT_EQ(back->list.Get()->GetCount(), 1u);
    EXPECT_STREQ(back->list.Get()->LabelAt(1)->comment.GetText(), "build 7");
}

}  // namespace
