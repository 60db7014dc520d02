#include <gtest/gtest.h>

#include "messages/FileListMessages.h"
#include "model/CSCMFieldValueRules.h"
#include "tests/messages/MessageWire.h"

namespace {

using namespace wire;

// A get of the latest versions of one pattern, as the get command fills it.
void FillGet(CSCMRequestGetFileList& r) {
    r.recursive = 1;
    r.field2 = 1;
    r.repositoryPath = "Main/src";
    r.branch = "Main";
    r.itemName = "*.c";
    r.checkedOutOnly = 1;
    r.checkoutUser = "ann";
    r.label = "v1";
    r.timestamp.SetRaw(63800000000.0, true);
    r.field11 = 2;
    r.field12 = 3;
    r.field13 = 4;
    r.includeRemoved = 5;
    r.stateId = 6;
    r.field16 = 7;
    r.field17 = 8;
    r.field18 = 27;
}

// The 18 fields in wire order: include-removed comes after fields 11 to 13, the state id
// after it.
const Bytes kGetBody = Cat({U8(1), U8(1), U8(0), Str("Main/src"), Str("Main"), Str("*.c"), U8(1),
                            Str("ann"), Str("v1"), Date(true, 63800000000.0), U8(2), U8(3), U8(4),
                            U8(5), U32(6), U8(7), U8(8), U32(27)});

TEST(FileListMessages, GoldenFileListRequest) {
    CSCMRequestGetFileList r;
    FillGet(r);
    const Bytes bytes = Cat({Head(0x615, 0x400), kGetBody});
    EXPECT_EQ(Sent(r), bytes);
    auto back = ReceivedAs<CSCMRequestGetFileList>(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->timestamp.IsValid());
    EXPECT_EQ(back->stateId, 6u);
    EXPECT_EQ(back->includeRemoved, 5u);
    EXPECT_EQ(Sent(*back), bytes);
}

TEST(FileListMessages, FilteredRequestCarriesTheCommandsFilter) {
    CSCMRequestGetFilteredFileList r;
    FillGet(r);
    r.filteredRepositoryPath = "Main/src";
    r.filterF3 = 2;
    r.savedFilterName = "mine";
    const Bytes tail = Cat({Str("Main/src"), U32(0), U32(2), U8(0), U32(0), U8(0), Str("mine")});
    EXPECT_EQ(Sent(r), Cat({Head(0x653, 0x400), kGetBody, tail, U8(0)}));

    // The ad-hoc filter stays the command's: the request writes it but never deletes it.
    CSCMNamedFilter filter;
    filter.recursive = 1;
    auto rule = std::make_unique<CSCMTextRule>(4);
    rule->pattern = "*.c";
    filter.rules.Append(std::move(rule));
    {
        CSCMRequestGetFilteredFileList withFilter;
        withFilter.adHocFilter.Borrow(&filter);
        EXPECT_FALSE(withFilter.adHocFilter.IsOwned());
        const Bytes sent = Sent(withFilter);
        const Bytes filterBytes = Written(filter);
        ASSERT_GT(sent.size(), filterBytes.size());
        EXPECT_EQ(Bytes(sent.end() - long(filterBytes.size()) - 1, sent.end()),
                  Cat({U8(1), filterBytes}));

        auto back = ReceivedAs<CSCMRequestGetFilteredFileList>(sent);
        ASSERT_TRUE(back);
        ASSERT_NE(back->adHocFilter.Get(), nullptr);
        EXPECT_TRUE(back->adHocFilter.IsOwned());
        EXPECT_EQ(Sent(*back), sent);
        CheckCutAndDamagedBody(withFilter);
        EXPECT_TRUE(back->Reset());
        EXPECT_EQ(back->adHocFilter.Get(), nullptr);
        EXPECT_TRUE(back->filteredRepositoryPath.IsEmpty());
    }
    EXPECT_EQ(filter.rules.GetCount(), 1u);

    auto none = ReceivedAs<CSCMRequestGetFilteredFileList>(Sent(r));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->adHocFilter.Get(), nullptr);
    EXPECT_FALSE(none->adHocFilter.IsOwned());
}

TEST(FileListMessages, AnswersWithAndWithoutAFileList) {
    // A body that ends after the response base: no list, empty text, unset date.
    auto cut = ReceivedAs<CSCMRequestGetFileListResp>(Cat({Head(0x615, 0x401), AnswerBase()}));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->fileList.Get(), nullptr);
    EXPECT_TRUE(cut->text.IsEmpty());
    EXPECT_FALSE(cut->date.IsValid());

    CSCMRequestGetFileListResp answer;
    auto list = std::make_unique<CSCMFileList>();
    auto entry = std::make_unique<CSCMFileListObj>();
    entry->repositoryPath = "Main/src";
    entry->name = "a.c";
    entry->version = "3";
    list->Append(std::move(entry));
    answer.fileList.Own(std::move(list));
    answer.text = "t";
    const Bytes bytes = Sent(answer);
    CQMReqBuffer listBytes;
    CSCMFileList::Write(answer.fileList.Get(), listBytes);
    EXPECT_EQ(bytes, Cat({Head(0x615, 0x401), AnswerBase(), U8(1), BodyOf(listBytes), Str("t"),
                          NoDate()}));

    // A command takes the list over; the answer then deletes nothing.
    auto back = ReceivedAs<CSCMRequestGetFileListResp>(bytes);
    ASSERT_TRUE(back);
    std::unique_ptr<CSCMFileList> kept = back->fileList.Release();
    back.reset();
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->GetCount(), 1u);
    EXPECT_STREQ(kept->Entry(1)->name.GetText(), "a.c");

    // The filtered answer adds a text, a number and a filter behind the same three fields.
    CSCMRequestGetFilteredFileListResp filtered;
    filtered.extraText.Own(std::make_unique<CQMString>("half"));
    filtered.value = 9;
    const Bytes filteredBytes = Sent(filtered);
    EXPECT_EQ(filteredBytes, Cat({Head(0x653, 0x401), AnswerBase(), U8(0), Str(""), NoDate(), U8(1),
                                  Str("half"), U32(9), U8(0)}));
    auto filteredBack = ReceivedAs<CSCMRequestGetFilteredFileListResp>(filteredBytes);
    ASSERT_TRUE(filteredBack);
    EXPECT_EQ(Sent(*filteredBack), filteredBytes);
    CheckCutAndDamagedBody(answer);
}

// Read for a walk, an answer keeps its listing in the held form only, which the walk takes
// entry by entry; read otherwise, decoded only, where a search finds every entry.
TEST(FileListMessages, AListingIsReadInOneFormOnly) {
    CSCMRequestGetFileListResp answer;
    auto list = std::make_unique<CSCMFileList>();
    for (const char* name : {"a.c", "b.c", "c.c"}) {
        auto entry = std::make_unique<CSCMFileListObj>();
        entry->repositoryPath = "Main/src";
        entry->name = name;
        list->Append(std::move(entry));
    }
    const CSCMFileList& sent = *list;
    answer.fileList.Own(std::move(list));
    answer.text = "after";
    const Bytes bytes = Sent(answer);
    for (const bool walked : {false, true}) {
        SCOPED_TRACE(walked ? "read for a walk" : "read whole");
        AnswerReading reading;
        reading.heldFileLists = walked;
        auto back = ReceivedAs<CSCMRequestGetFileListResp>(bytes, reading);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->text, "after");
        const CSCMFileList* decoded = back->fileList.Get();
        HeldFileList* held = back->heldFileList.Get();
        ASSERT_EQ(decoded != nullptr, !walked);
        ASSERT_EQ(held != nullptr, walked);
        ASSERT_EQ(decoded ? decoded->GetCount() : held->GetCount(), sent.GetCount());
        for (uint32_t k = 1; k <= sent.GetCount(); ++k) {
            const CSCMFileListObj& e = *sent.Entry(k);
            if (decoded) {
                EXPECT_EQ(decoded->FindEntry(e.repositoryPath, e.name, true), decoded->Entry(k));
                continue;
            }
            const std::unique_ptr<CSCMFileListObj> taken = held->Take(k);
            ASSERT_NE(taken, nullptr);
            EXPECT_EQ(Written(*taken), Written(e));
        }
    }
}

TEST(FileListMessages, SelectListAnswerIds) {
    const Bytes base = Cat({Head(0x67B, 0x401), AnswerBase(), U8(0), Str(""), NoDate()});
    // No list and an empty list send the same count 0, and read back as no list.
    CSCMRequestGetSelectFileListResp none;
    CSCMRequestGetSelectFileListResp empty;
    empty.ids.Own(std::make_unique<CAdvDynamicArray>());
    EXPECT_EQ(Sent(none), Cat({base, U32(0)}));
    EXPECT_EQ(Sent(empty), Cat({base, U32(0)}));

    const struct {
        const char* what;
        Bytes ids;
        uint32_t count;  // 0: no list
    } cases[] = {
        {"count 0", U32(0), 0},
        {"negative count", Cat({U32(0x80000001u), U32(5)}), 0},
        {"two ids", Cat({U32(2), U32(5), U32(0xFFFFFFFF)}), 2},
        {"count larger than the ids", Cat({U32(1000), U32(5)}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto back = ReceivedAs<CSCMRequestGetSelectFileListResp>(Cat({base, c.ids}));
        ASSERT_TRUE(back);
        if (!c.count) {
            EXPECT_EQ(back->ids.Get(), nullptr);
            continue;
        }
        ASSERT_NE(back->ids.Get(), nullptr);
        EXPECT_EQ(back->ids.Get()->GetCount(), c.count);
        uint32_t first = 0;
        back->ids.Get()->GetItem(1, &first);
        EXPECT_EQ(first, 5u);
    }

    // The select request: the file-list body, then the chosen names.
    CSCMRequestGetSelectFileList select;
    select.selectedNames.AddText("a.c");
    const Bytes defaults =
        Cat({U8(0), U8(0), U8(0), Str(""), Str(""), Str(""), U8(0), Str(""), Str(""), NoDate(),
             U8(0), U8(0), U8(0), U8(0), U32(0), U8(0), U8(0), U32(0)});
    const Bytes selectBytes = Cat({Head(0x67B, 0x400), defaults, U32(1), Str("a.c")});
    EXPECT_EQ(Sent(select), selectBytes);
    auto selectBack = ReceivedAs<CSCMRequestGetSelectFileList>(selectBytes);
    ASSERT_TRUE(selectBack);
    EXPECT_EQ(Sent(*selectBack), selectBytes);
}

}  // namespace
