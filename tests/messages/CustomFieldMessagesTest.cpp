#include <gtest/gtest.h>

#include "messages/CustomFieldMessages.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

TEST(CustomFieldMessages, NewRequestsWriteTheirDefaults) {
    CheckNewRequests({
        {"definitions",
         [] { return std::make_unique<CSCMRequestGetCustomFieldDefinitions>(); },
         {}},
        {"change definition",
         [] { return std::make_unique<CSCMRequestChangeCustomFieldDefinition>(); },
         Cat({U8(0), U8(0)})},
        {"set deleted", [] { return std::make_unique<CSCMRequestSetCustomFieldDeleted>(); },
         Cat({U32(4), U32(0), U8(0)})},
        {"order", [] { return std::make_unique<CSCMRequestSetCustomFieldDefinitionsOrder>(); },
         U8(0)},
        {"values", [] { return std::make_unique<CSCMRequestSetCustomFieldValues>(); },
         Cat({Str(""), U32(0), U8(0), U8(0), U8(0), U8(0)})},
        {"conflicts", [] { return std::make_unique<CSCMRequestConflictingCustomFields>(); },
         Cat({U8(1), Str("")})},
    });
}

TEST(CustomFieldMessages, DefinitionsAnswer) {
    CSCMCustomFieldList list;
    auto field = std::make_unique<CSCMCustomTextField>();
    field->SetId(12);
    field->name = "Owner";
    field->defaultText = "nobody";
    list.Append(field.release());
    const Bytes bytes =
        Cat({Head(0x697, 0x401), AnswerBase(), U8(1), Written(list), Date(true, 2.5)});
    auto answer = ReceivedAs<CSCMRequestGetCustomFieldDefinitionsResp>(bytes);
    ASSERT_TRUE(answer);
    ASSERT_NE(answer->member.Get(), nullptr);
    ASSERT_EQ(answer->member.Get()->GetCount(), 1u);
    const CSCMCustomField* back = answer->member.Get()->FieldAt(1);
    EXPECT_EQ(back->GetId(), 12);
    EXPECT_EQ(back->GetFieldType(), uint32_t(kCustomFieldText));
    EXPECT_NE(back->CreateDefaultValue(), nullptr);
    EXPECT_EQ(Sent(*answer), bytes);
    CheckCutAndDamagedBody(*answer);

    // No list and an empty list both mean: no definitions.
    auto absent = ReceivedAs<CSCMRequestGetCustomFieldDefinitionsResp>(
        Cat({Head(0x697, 0x401), AnswerBase(), U8(0), NoDate()}));
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent->member.Get(), nullptr);
    auto empty = ReceivedAs<CSCMRequestGetCustomFieldDefinitionsResp>(
        Cat({Head(0x697, 0x401), AnswerBase(), U8(1), U32(0), NoDate()}));
    ASSERT_TRUE(empty);
    ASSERT_NE(empty->member.Get(), nullptr);
    EXPECT_EQ(empty->member.Get()->GetCount(), 0u);
}

TEST(CustomFieldMessages, ChangedDefinitionIsRebuiltFromItsType) {
    CSCMRequestChangeCustomFieldDefinition change;
    change.flag = 1;
    auto field = std::make_unique<CSCMCustomCheckBoxField>();
    field->checkedByDefault = 1;
    const Bytes fieldBytes = Written(*field);
    change.definition.Own(std::move(field));
    const Bytes bytes = Cat({Head(0x698, 0x400), U8(1), U8(1), U32(7), fieldBytes});
    auto back = ExpectRoundTrip(change, bytes);
    ASSERT_TRUE(back);
    ASSERT_NE(back->definition.Get(), nullptr);
    EXPECT_EQ(back->definition.Get()->GetFieldType(), uint32_t(kCustomFieldCheckBox));

    // A type without a definition class reads as a request without a definition.
    auto unknown = ReceivedAs<CSCMRequestChangeCustomFieldDefinition>(
        Cat({Head(0x698, 0x400), U8(0), U8(1), U32(99), fieldBytes}));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->definition.Get(), nullptr);
}

TEST(CustomFieldMessages, ConflictQueryKeepsItsFlagUntilRead) {
    auto built = ReceivedAs<CSCMRequestConflictingCustomFields>(Head(0x69D, 0x400));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->flag, 0);  // a body without bytes reads the flag as 0
    built->text = "Main";
    EXPECT_TRUE(built->Reset());
    EXPECT_EQ(built->flag, 1);
    EXPECT_STREQ(built->text.GetText(), "Main");

    CSCMRequestSetCustomFieldValues values;
    values.items.AddText("a.c");
    values.values.Own(std::make_unique<CSCMCustomFieldValueList>());
    values.values.Get()->Append(std::make_unique<CSCMCustomFieldValue>(kCustomFieldInt, 3));
    values.bulkValues.Own(std::make_unique<CSCMBulkCustomFieldValueList>());
    const Bytes sent = Sent(values);
    auto back = ReceivedAs<CSCMRequestSetCustomFieldValues>(sent);
    ASSERT_TRUE(back);
    ASSERT_NE(back->values.Get(), nullptr);
    EXPECT_EQ(back->values.Get()->GetCount(), 1u);
    EXPECT_NE(back->bulkValues.Get(), nullptr);
    EXPECT_EQ(Sent(*back), sent);
}

}  // namespace
