#include <gtest/gtest.h>

#include "model/CSCMCustomFieldValue.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

std::unique_ptr<CSCMCustomFieldValue> Value(uint32_t type, uint32_t id) {
    return std::make_unique<CSCMCustomFieldValue>(type, id);
}

struct GoldenCase {
    const char* what;
    std::unique_ptr<CSCMCustomFieldValue> (*make)();
    std::vector<uint8_t> bytes;
};

TEST(CSCMCustomFieldValue, GoldenBytesOfEveryTypeAndRoundTrip) {
    const std::vector<uint8_t> follows = U32(0), none = U32(0xFFFFFFFF);
    const GoldenCase cases[] = {
        {"text",
         [] {
             auto v = Value(kCustomFieldText, 5);
             v->ReplaceValue(CQMString("ab"));
             return v;
         },
         Cat({U32(1), U32(5), follows, {2, 0, 0, 0, 'a', 'b'}})},
        {"integer",
         [] {
             auto v = Value(kCustomFieldInt, 6);
             v->ReplaceValue(int32_t(-2));
             return v;
         },
         Cat({U32(2), U32(6), follows, {0xFE, 0xFF, 0xFF, 0xFF}})},
        {"float",
         [] {
             auto v = Value(kCustomFieldFloat, 7);
             v->ReplaceValue(1.5);
             return v;
         },
         Cat({U32(3), U32(7), follows, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}})},
        {"list choice",
         [] {
             auto v = Value(kCustomFieldList, 8);
             v->ReplaceValue(CQMString("red"));
             return v;
         },
         Cat({U32(4), U32(8), follows, Str("red")})},
        {"user",
         [] {
             auto v = Value(kCustomFieldSCMUser, 9);
             v->ReplaceValue(CQMString(""));
             return v;
         },
         Cat({U32(5), U32(9), follows, U32(0)})},
        {"date-time",
         [] {
             auto v = Value(kCustomFieldDateTime, 10);
             v->ReplaceValue(COVDateTime(1970, 1, 1, 0, 0, 0));
             return v;
         },
         Cat({U32(6), U32(10), follows, {1, 0, 0, 0, 0xF8, 0xE8, 0xF2, 0x2C, 0x42}})},
        {"check box checked",
         [] {
             auto v = Value(kCustomFieldCheckBox, 11);
             v->SetCheckState(1);
             return v;
         },
         Cat({U32(7), U32(11), follows, U32(1)})},
        // The marker follows the member: an unchecked box travels as "no value".
        {"check box unchecked", [] { return Value(kCustomFieldCheckBox, 12); },
         Cat({U32(7), U32(12), none})},
        {"integer without value", [] { return Value(kCustomFieldInt, 13); },
         Cat({U32(2), U32(13), none})},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto v = c.make();
        CQMReqBuffer b;
        EXPECT_TRUE(v->Write(b));
        EXPECT_EQ(BodyOf(b), c.bytes);

        CSCMCustomFieldValue back;
        b.SetCursor(MessageHeader::kSize);
        EXPECT_EQ(back.Read(b), v->HasValue());
        EXPECT_EQ(Written(back), c.bytes);
        EXPECT_EQ(Written(*v->Clone()), c.bytes);
    }
}

TEST(CSCMCustomFieldValue, ReadOfEmptyTextGivesEmptyStringNotNone) {
    CQMReqBuffer b;
    Load(b, Cat({U32(1), U32(3), U32(0), U32(0)}));
    CSCMCustomFieldValue v;
    EXPECT_TRUE(v.Read(b));
    ASSERT_NE(v.GetText(), nullptr);
    EXPECT_TRUE(v.GetText()->IsEmpty());
}

// Reading into a value that already holds one of another type must release the old one as
// its own type (ASan sees a leak or a wrong free otherwise) and hold only the new one.
TEST(CSCMCustomFieldValue, ReadReplacesAValueOfAnotherType) {
    CSCMCustomFieldValue v(kCustomFieldText, 1);
    v.ReplaceValue(CQMString("old text"));
    CQMReqBuffer b;
    Load(b, Cat({U32(2), U32(1), U32(0), U32(42)}));
    EXPECT_TRUE(v.Read(b));
    EXPECT_EQ(v.GetText(), nullptr);
    ASSERT_NE(v.GetInt(), nullptr);
    EXPECT_EQ(*v.GetInt(), 42);

    // A marker without a value leaves no value, not the old one under the new type.
    Load(b, Cat({U32(1), U32(1), U32(0xFFFFFFFF)}));
    EXPECT_FALSE(v.Read(b));
    EXPECT_FALSE(v.HasValue());
    EXPECT_EQ(v.GetInt(), nullptr);
}

TEST(CSCMCustomFieldValue, ReadRobustness) {
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        bool result;
        uint32_t type;
    };
    const Case cases[] = {
        {"no bytes", {}, false, 0},
        {"type and id only", Cat({U32(2), U32(4)}), true, 2},
        {"unknown type reads no value", Cat({U32(9), U32(4), U32(0), U32(77)}), false, 9},
        {"string longer than the body", Cat({U32(1), U32(4), U32(0), U32(100), {'x'}}), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQMReqBuffer b;
        Load(b, c.body);
        CSCMCustomFieldValue v;
        EXPECT_EQ(v.Read(b), c.result);
        EXPECT_EQ(v.GetFieldType(), c.type);
    }
}

TEST(CSCMCustomFieldValue, TypeAndValueStayConsistent) {
    CSCMCustomFieldValue v(kCustomFieldInt, 1);
    EXPECT_FALSE(v.ReplaceValue(CQMString("x")));
    EXPECT_FALSE(v.SetCheckState(1));
    EXPECT_TRUE(v.ReplaceValue(int32_t(3)));
    v.SetFieldType(kCustomFieldInt);
    EXPECT_TRUE(v.HasValue());
    // A type that cannot hold the integer drops it.
    v.SetFieldType(kCustomFieldText);
    EXPECT_FALSE(v.HasValue());
    EXPECT_EQ(Written(v), Cat({U32(1), U32(1), U32(0xFFFFFFFF)}));
}

TEST(CSCMCustomFieldValue, CloneOfDateIsIndependent) {
    CSCMCustomFieldValue v(kCustomFieldDateTime, 2);
    v.ReplaceValue(COVDateTime(2004, 2, 15, 12, 30, 0));
    auto copy = v.Clone();
    copy->GetDateTime()->AddDays(1);
    EXPECT_EQ(COVBaseDateTime::Compare(*v.GetDateTime(), COVDateTime(2004, 2, 15, 12, 30, 0), true),
              0);
    EXPECT_EQ(COVBaseDateTime::Compare(*copy->GetDateTime(), *v.GetDateTime(), true), 1);
}

TEST(CSCMBulkCustomFieldValue, CarriesNumberAndTextAfterTheValue) {
    CSCMBulkCustomFieldValue v(kCustomFieldCheckBox, 3);
    v.SetCheckState(1);
    v.extraNumber = 0x01020304;
    v.extraText = "t";
    const auto bytes = Cat({U32(7), U32(3), U32(0), U32(1), U32(0x01020304), Str("t")});
    EXPECT_EQ(Written(v), bytes);
    auto copy = v.Clone();
    EXPECT_EQ(Written(*copy), bytes);

    // Without a value the bulk value still reads its own members, and answers true.
    CQMReqBuffer b;
    Load(b, Cat({U32(2), U32(3), U32(0xFFFFFFFF), U32(9), Str("z")}));
    CSCMBulkCustomFieldValue back;
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(back.extraNumber, 9u);
    EXPECT_EQ(back.extraText, "z");
}

TEST(CSCMCustomFieldValueList, ReadKeepsValuesWithoutValueAndReplacesContent) {
    CSCMCustomFieldValueList list;
    list.Append(Value(kCustomFieldInt, 99));
    CQMReqBuffer b;
    Load(b, Cat({U32(2), U32(2), U32(5), U32(0xFFFFFFFF), U32(1), U32(6), U32(0), Str("a")}));
    EXPECT_TRUE(list.Read(b));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.Entry(1)->GetFieldId(), 5u);
    EXPECT_FALSE(list.Entry(1)->HasValue());
    EXPECT_EQ(*list.Entry(2)->GetText(), "a");
}

TEST(CSCMCustomFieldValueList, ReadRobustness) {
    CheckListReader<CSCMCustomFieldValueList>(Cat({U32(2), U32(1), U32(0xFFFFFFFF)}), false);
    CheckListReader<CSCMBulkCustomFieldValueList>(
        Cat({U32(2), U32(1), U32(0xFFFFFFFF), U32(0), U32(0)}), false);
}

TEST(CSCMCustomFieldValueList, WriteCountsOnlyTheValuesThatFollow) {
    CSCMCustomFieldValueList list;
    list.Append(Value(kCustomFieldInt, 1));
    list.Append(nullptr);
    list.AppendPointer(nullptr);  // put in behind the list's back
    list.Append(Value(kCustomFieldInt, 2));
    EXPECT_EQ(Written(list),
              Cat({U32(2), U32(2), U32(1), U32(0xFFFFFFFF), U32(2), U32(2), U32(0xFFFFFFFF)}));
}

TEST(CSCMCustomFieldValueList, FindAndCopy) {
    CSCMCustomFieldValueList list;
    auto first = Value(kCustomFieldText, 4);
    first->ReplaceValue(CQMString("first"));
    list.Append(std::move(first));
    auto second = Value(kCustomFieldText, 4);
    second->ReplaceValue(CQMString("second"));
    list.Append(std::move(second));
    EXPECT_EQ(*list.FindByFieldId(4)->GetText(), "first");
    EXPECT_EQ(list.FindByFieldId(5), nullptr);

    CSCMCustomFieldValueList copy;
    copy.Append(Value(kCustomFieldInt, 1));
    copy.CopyFrom(list);
    EXPECT_EQ(Written(copy), Written(list));
    EXPECT_NE(copy.Entry(1), list.Entry(1));
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetCount(), 2u);

    // Another kind of list is no source of values; an owning list never shares pointers.
    LList pointers;
    pointers.AppendPointer(list.Entry(1));
    copy.CopyFrom(pointers);
    EXPECT_EQ(copy.GetCount(), 2u);
    CSCMBulkCustomFieldValueList bulk;
    bulk.CopyFrom(list);
    EXPECT_EQ(bulk.GetCount(), 0u);
}

TEST(CSCMBulkCustomFieldValueList, RoundTrip) {
    CSCMBulkCustomFieldValueList list;
    auto v = std::make_unique<CSCMBulkCustomFieldValue>(kCustomFieldFloat, 8);
    v->ReplaceValue(2.25);
    v->extraText = "n";
    list.Append(std::move(v));
    const auto bytes = Written(list);
    CQMReqBuffer b;
    Load(b, bytes);
    CSCMBulkCustomFieldValueList back;
    EXPECT_TRUE(back.Read(b));
    EXPECT_EQ(Written(back), bytes);
}

}  // namespace
