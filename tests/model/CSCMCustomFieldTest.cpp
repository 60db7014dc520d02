#include <gtest/gtest.h>

#include "model/CSCMCustomField.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// Record header, type, name, second text and last value of a new definition.
std::vector<uint8_t> NewBase(uint32_t type) {
    return Cat({NewRecordHeader(), U32(type), Str(""), Str(""), U32(0)});
}

TEST(CSCMCustomField, GoldenBytesOfEveryNewDefinition) {
    const std::vector<uint8_t> expected[] = {
        {},
        Cat({NewBase(1), Str(""), U32(255)}),
        Cat({NewBase(2), U32(0), {0x01, 0x00, 0x00, 0x80}, {0xFF, 0xFF, 0xFF, 0x7F}, U8(1)}),
        Cat({NewBase(3),
             F64(0),
             {0x76, 0x3B, 0x77, 0x30, 0xD1, 0x42, 0xEE, 0xFF},
             {0x76, 0x3B, 0x77, 0x30, 0xD1, 0x42, 0xEE, 0x7F},
             U8(1)}),
        Cat({NewBase(4), Str(""), U32(0)}),
        Cat({NewBase(5), Str("")}),
        Cat({NewBase(6), U8(0), U32(0), U32(0), U32(0), U32(0), U32(0), NoDate()}),
        Cat({NewBase(7), U8(0)}),
    };
    for (uint32_t type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        const auto field = CreateCustomFieldFromType(type);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetFieldType(), type);
        EXPECT_EQ(Written(*field), expected[type]);
        EXPECT_EQ(Written(*field->Clone()), expected[type]);
    }
    EXPECT_EQ(CreateCustomFieldFromType(0), nullptr);
    EXPECT_EQ(CreateCustomFieldFromType(8), nullptr);
}

std::unique_ptr<CSCMCustomField> Filled(uint32_t type) {
    auto field = CreateCustomFieldFromType(type);
    field->SetId(40 + int32_t(type));
    field->name = "field";
    field->secondText = "s";
    field->lastValue = 3;
    switch (type) {
        case kCustomFieldText:
            static_cast<CSCMCustomTextField&>(*field).defaultText = "t";
            break;
        case kCustomFieldInt:
            static_cast<CSCMCustomIntField&>(*field).defaultValue = -5;
            break;
        case kCustomFieldFloat:
            static_cast<CSCMCustomFloatField&>(*field).maximum = 2.5;
            break;
        case kCustomFieldList: {
            auto& list = static_cast<CSCMCustomListField&>(*field);
            list.choices.AddText("red");
            list.choices.AddText("green");
            list.defaultText = "green";
            break;
        }
        case kCustomFieldSCMUser:
            static_cast<CSCMCustomSCMUserField&>(*field).defaultText = "u";
            break;
        case kCustomFieldDateTime: {
            auto& date = static_cast<CSCMCustomDateTimeField&>(*field);
            date.flag = 1;
            date.defaultRule.mode = 2;
            date.defaultRule.storedDate = COVDateTime(2004, 2, 29, 1, 2, 3);
            break;
        }
        case kCustomFieldCheckBox:
            static_cast<CSCMCustomCheckBoxField&>(*field).checkedByDefault = 1;
            break;
    }
    return field;
}

TEST(CSCMCustomFieldList, RoundTripOfEveryTypeAndUnknownEntries) {
    CSCMCustomFieldList list;
    std::vector<uint8_t> bytes = U32(7);
    for (uint32_t type = 1; type <= 7; ++type) {
        auto field = Filled(type);
        bytes = Cat({bytes, U32(type), Written(*field)});
        list.Append(field.release());
    }
    EXPECT_EQ(Written(list), bytes);

    CSCMCustomFieldList back;
    back.Append(Filled(1).release());  // a read replaces the content
    CQMReqBuffer b;
    Load(b, bytes);
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(Written(back), bytes);
    EXPECT_EQ(static_cast<CSCMCustomListField*>(back.FieldAt(4))->choices.GetCount(), 2u);

    // An unknown type consumes its four type bytes only; the rest reads on from there.
    Load(b, Cat({U32(2), U32(9), U32(7), Written(*Filled(7))}));
    EXPECT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 1u);
    EXPECT_EQ(back.FieldAt(1)->GetFieldType(), 7u);
    EXPECT_EQ(b.GetRemaining(), 0u);
}

TEST(CSCMCustomFieldList, ReadRobustness) {
    const std::vector<uint8_t> bodies[] = {{}, U32(0xFFFFFFFF), Cat({U32(0x7FFFFFFE), U32(5)})};
    for (const auto& body : bodies) {
        CQMReqBuffer b;
        Load(b, body);
        CSCMCustomFieldList list;
        EXPECT_TRUE(list.Read(b));
        EXPECT_LE(list.GetCount(), 1u);
    }
}

TEST(CSCMCustomListField, ReadingTwiceKeepsOneSetOfChoices) {
    const auto bytes = Written(*Filled(kCustomFieldList));
    CSCMCustomListField field;
    for (int i = 0; i < 2; ++i) {
        CQMReqBuffer b;
        Load(b, bytes);
        field.Read(b);
    }
    EXPECT_EQ(field.choices.GetCount(), 2u);
}

TEST(CSCMCustomField, DefaultValues) {
    for (uint32_t type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        const auto fresh = CreateCustomFieldFromType(type);
        // Only the date-time field has a rule that yields a date without any default set.
        EXPECT_FALSE(fresh->HasDefaultValue());
        if (type != kCustomFieldDateTime) {
            EXPECT_EQ(fresh->CreateDefaultValue(), nullptr);
        }

        auto field = Filled(type);
        if (type == kCustomFieldInt || type == kCustomFieldFloat) field->SetNoDefaultValue(false);
        EXPECT_TRUE(field->HasDefaultValue());
        const auto value = field->CreateDefaultValue();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetFieldType(), type);
        EXPECT_EQ(value->GetFieldId(), 40 + type);
        EXPECT_TRUE(value->HasValue());

        field->SetNoDefaultValue(true);
        EXPECT_FALSE(field->HasDefaultValue());
        if (type != kCustomFieldDateTime) {
            EXPECT_EQ(field->CreateDefaultValue(), nullptr);
        }
    }

    auto text = Filled(kCustomFieldText);
    EXPECT_EQ(*text->CreateDefaultValue()->GetText(), "t");
    auto number = Filled(kCustomFieldInt);
    number->SetNoDefaultValue(false);
    EXPECT_EQ(*number->CreateDefaultValue()->GetInt(), -5);
    CSCMCustomCheckBoxField box;
    box.SetNoDefaultValue(false);
    EXPECT_EQ(box.CreateDefaultValue()->GetCheckState(), 1u);
}

int64_t FixedNow() {
    return 1264933230;
}  // 2010-01-31 10:20:30 UTC

TEST(CSCMCustomDateTimeField, DefaultFollowsTheRuleAtTheCurrentTime) {
    const COVDateTime::NowFunction previous = COVDateTime::SetNowFunction(FixedNow);
    CSCMCustomDateTimeField field;
    field.SetId(3);
    field.defaultRule.mode = 1;
    field.defaultRule.baseKind = 2;
    field.defaultRule.unit = 2;
    field.defaultRule.amount = 1;
    auto value = field.CreateDefaultValue();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(
        COVBaseDateTime::Compare(*value->GetDateTime(), COVDateTime(2010, 2, 28, 10, 20, 30), true),
        0);

    // A fixed rule without a stored date gives a value that holds an invalid date.
    field.defaultRule.mode = 0;
    field.defaultRule.baseKind = 0;
    value = field.CreateDefaultValue();
    ASSERT_NE(value, nullptr);
    ASSERT_NE(value->GetDateTime(), nullptr);
    EXPECT_FALSE(value->GetDateTime()->IsValid());

    field.defaultRule.mode = 3;
    EXPECT_EQ(field.CreateDefaultValue(), nullptr);
    COVDateTime::SetNowFunction(previous);
}

TEST(CSCMCustomField, SettingsText) {
    CSCMCustomIntField number;
    EXPECT_EQ(number.GetSettingsText(), "-2147483647;2147483647;");
    number.SetSettingsFromText(CQMString("5;10"));  // no separator after 10
    EXPECT_EQ(number.minimum, 5);
    EXPECT_EQ(number.maximum, 2147483647);
    number.SetSettingsFromText(CQMString(" -3;12;"));
    EXPECT_EQ(number.GetSettingsText(), "-3;12;");

    CSCMCustomFloatField real;
    EXPECT_EQ(real.GetSettingsText(), "-1.7e+308;1.7e+308;");
    real.SetSettingsFromText(CQMString("0.5;2.25;"));
    EXPECT_EQ(real.GetSettingsText(), "0.5;2.25;");

    CSCMCustomTextField text;
    EXPECT_EQ(text.GetSettingsText(), "255");
    text.SetSettingsFromText(CQMString(""));
    EXPECT_EQ(text.maximumLength, 0u);

    auto list = Filled(kCustomFieldList);
    EXPECT_EQ(list->GetSettingsText(), "red,green,;green;");
    CSCMCustomListField other;
    EXPECT_EQ(other.GetSettingsText(), "");
    other.choices.AddText("blue");
    other.SetSettingsFromText(list->GetSettingsText());
    EXPECT_EQ(other.GetSettingsText(), "blue,red,green,;green;");

    CSCMCustomCheckBoxField box;
    box.SetSettingsFromText(CQMString("1;2;"));
    EXPECT_EQ(box.GetSettingsText(), "");
}

}  // namespace
