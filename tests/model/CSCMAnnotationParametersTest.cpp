#include <gtest/gtest.h>

#include "model/CSCMAnnotationParameters.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

constexpr double k1970 = 62167219200.0;

std::unique_ptr<CSCMAnnotationParameterData> End(int32_t index) {
    return CreateAnnotationParameterData(index);
}

bool ReadParameters(const std::vector<uint8_t>& bytes, CSCMAnnotationParameters& p,
                    CQMString* error = nullptr) {
    CQMReqBuffer b;
    Load(b, bytes);
    const bool result = p.Read(b, error);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
    return result;
}

TEST(CSCMAnnotationParameters, GoldenBytesOfEveryEndAndClone) {
    auto version = End(0);
    static_cast<CSCMAnnotationParameterData_HistoricVersion&>(*version).version = 12;
    auto moment = End(1);
    static_cast<CSCMAnnotationParameterData_Timestamp&>(*moment).moment.SetRaw(k1970, true);
    auto label = End(2);
    static_cast<CSCMAnnotationParameterData_Label&>(*label).label = "v1";
    struct {
        const char* what;
        std::unique_ptr<CSCMAnnotationParameterData> start, end;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"no ends: three bytes", nullptr, nullptr, {1, 0, 0}},
        {"version and moment", std::move(version), std::move(moment),
         Cat({U8(1), U8(1), U16(1), U32(1), U32(12), U8(1), U16(2), U32(2), Date(true, k1970)})},
        {"label, then a new state end", std::move(label), End(3),
         Cat({U8(1), U8(1), U16(3), U32(3), Str("v1"), U8(1), U16(4), U32(4), U32(0xFFFFFFFF)})},
        {"an invalid moment stays invalid", nullptr, End(1),
         Cat({U8(1), U8(0), U8(1), U16(2), U32(2), NoDate()})},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMAnnotationParameters p;
        p.rangeStart = std::move(c.start);
        p.rangeEnd = std::move(c.end);
        EXPECT_EQ(Written(p), c.bytes);
        std::unique_ptr<CSCMAnnotationParameters> copy = p.Clone();
        EXPECT_EQ(Written(*copy), c.bytes);
        EXPECT_EQ(copy->rangeStart == nullptr, p.rangeStart == nullptr);
    }

    CSCMAnnotationParameters flag;
    flag.optionFlag = 0;
    EXPECT_EQ(flag.Clone()->optionFlag, 0);
    EXPECT_EQ(CreateAnnotationParameterData(4), nullptr);
    EXPECT_EQ(CreateAnnotationParameterData(-1), nullptr);
}

TEST(CSCMAnnotationParameters, ReadReplacesTheEndsHeld) {
    CSCMAnnotationParameters p;
    p.rangeStart = End(0);
    p.rangeEnd = End(1);
    EXPECT_TRUE(ReadParameters(Cat({U8(0), U8(0), U8(1), U16(3), U32(3), Str("x")}), p));
    EXPECT_EQ(p.optionFlag, 0);
    EXPECT_EQ(p.rangeStart, nullptr);
    ASSERT_NE(p.rangeEnd, nullptr);
    EXPECT_EQ(p.rangeEnd->GetKind(), kAnnotateLabel);
}

// An end of a kind nobody knows has no known length: the read stops there with a text and
// nothing after it is taken for the other end or for the fields that follow.
TEST(CSCMAnnotationParameters, ReadRobustness) {
    const struct {
        const char* what;
        std::vector<uint8_t> body;
        bool result;
        bool start, end;
        const char* error;
    } cases[] = {
        {"no bytes", {}, true, false, false, ""},
        {"cut after the first end's kind", {1, 1, 1, 0}, true, true, false, ""},
        {"kind 0", Cat({U8(1), U8(1), U16(0), U8(1), U16(1), U32(1), U32(5)}), false, false, false,
         "unknown annotation range kind 0"},
        {"kind 5 at the second end", Cat({U8(1), U8(0), U8(1), U16(5), U32(5), U32(9)}), false,
         false, false, "unknown annotation range kind 5"},
        {"kind -1", Cat({U8(1), U8(1), U16(0xFFFF), U32(0)}), false, false, false,
         "unknown annotation range kind -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSCMAnnotationParameters p;
        p.rangeEnd = End(3);
        CQMString error;
        EXPECT_EQ(ReadParameters(c.body, p, &error), c.result);
        EXPECT_EQ(p.rangeStart != nullptr, c.start);
        EXPECT_EQ(p.rangeEnd != nullptr, c.end);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
