/*
 * Pins the wire form of the named filter messages: each test fills a message, spells out the bytes
 * expected after the header, and inspects the object read back from them. Filter and FilterBytes
 * describe the same one-rule filter, once as an object and once as bytes, so a change to either
 * needs the same change in the other. No state passes between the tests except the message
 * registry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "messages/NamedFilterMessages.h"
#include "model/CSCMFieldValueRules.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

std::unique_ptr<CSCMNamedFilter> Filter(const char* name) {
    auto f = std::make_unique<CSCMNamedFilter>();
    f->name = name;
    f->SetId(4);
    f->rules.Append(std::make_unique<CSCMCheckBoxRule>(1000));
    return f;
}

// The 4 and the 1000 repeat the id and the rule argument that Filter uses; only the name varies,
// which lets a list test tell two filters apart.
Bytes FilterBytes(const char* name) {
    return Cat({U32(4), U8(0), U8(0), Str(name), U32(0xFFFFFFFF), U8(1), U8(0), U32(1), U32(7),
                NewRecordHeader(), U32(1000), U32(0), U8(0)});
}

TEST(NamedFilterMessages, NewRequests) {
    CheckNewRequests({
        {"list", [] { return std::make_unique<CSCMRequestGetNamedFilterList>(); }, U8(0)},
        {"get", [] { return std::make_unique<CSCMRequestGetNamedFilter>(); },
         Cat({U32(0xFFFFFFFF), Str("")})},
        {"add or edit", [] { return std::make_unique<CSCMRequestAddEditNamedFilter>(); }, U8(0)},
        {"delete", [] { return std::make_unique<CSCMRequestDeleteNamedFilter>(); },
         Cat({U32(4), U32(0)})},
    });
}

TEST(NamedFilterMessages, FilterBodiesBothWays) {
    CSCMRequestAddEditNamedFilter save;
    auto filter = Filter("Sources");
    // The message only borrows this filter, so the local owner has to stay alive until the bytes
    // are written. The copy read back owns its filter instead.
    save.filter.Borrow(filter.get());
    std::unique_ptr<CSCMRequestAddEditNamedFilter> saved =
        ExpectRoundTrip(save, Cat({Head(0x6B4, 0x400), U8(1), FilterBytes("Sources")}));
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->filter.Get(), nullptr);
    EXPECT_TRUE(saved->filter.IsOwned());
    EXPECT_EQ(saved->filter.Get()->rules.GetCount(), 1u);

    CSCMRequestGetNamedFilterListResp list;
    auto filters = std::make_unique<CSCMNamedFilterList>();
    filters->Append(Filter("a"));
    filters->Append(Filter("b"));
    list.member.Own(std::move(filters));
    list.date.SetRaw(63000000000.0, true);
    std::unique_ptr<CSCMRequestGetNamedFilterListResp> back =
        ExpectRoundTrip(list, Cat({Head(0x6B2, 0x401), AnswerBase(), U8(1), U32(2),
                                   FilterBytes("a"), FilterBytes("b"), Date(true, 63000000000.0)}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->member.Get(), nullptr);
    // FilterAt counts from 1: after appending "a" and "b", position 2 is "b".
    EXPECT_STREQ(back->member.Get()->FilterAt(2)->name.GetText(), "b");
    CheckCutAndDamagedBody(list);

    // No list: the presence byte alone, and the date after it.
    CSCMRequestGetNamedFilterListResp none;
    ExpectRoundTrip(none, Cat({Head(0x6B2, 0x401), AnswerBase(), U8(0), NoDate()}));
}

TEST(NamedFilterMessages, RequestsNameFiltersByRecordId) {
    // The factory's object carries no id until it reads one.
    MessageFactoryEntry entry{};
    ASSERT_TRUE(RegisterAllMessages());
    ASSERT_TRUE(CQMMessageFactory::Find(0x6B3, false, entry));
    std::unique_ptr<CQMRequest> made = entry.construct();
    EXPECT_EQ(static_cast<CSCMRequestGetNamedFilter&>(*made).recordId, 0xFFFFFFFFu);

    CSCMRequestGetNamedFilter get;
    get.recordId = 12;
    get.text = "x";
    std::unique_ptr<CSCMRequestGetNamedFilter> back =
        ExpectRoundTrip(get, Cat({Head(0x6B3, 0x400), U32(12), Str("x")}));
    ASSERT_NE(back, nullptr);
    // Reset brings back the "no id" value 0xFFFFFFFF, not 0, and empties the text.
    back->Reset();
    EXPECT_EQ(back->recordId, 0xFFFFFFFFu);
    EXPECT_TRUE(back->text.IsEmpty());

    CSCMRequestDeleteNamedFilter remove;
    // Inserting at kLast keeps the order 3, 9. The leading 4 is written even for an empty array,
    // as NewRequests shows; the number after it is the count, here 2.
    for (uint32_t id : {3u, 9u}) remove.filterIds.Insert(1, LArray::kLast, &id, 0);
    ExpectRoundTrip(remove, Cat({Head(0x6B5, 0x400), U32(4), U32(2), U32(3), U32(9)}));
}

}  // namespace
