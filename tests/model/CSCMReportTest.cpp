#include <gtest/gtest.h>

#include "model/CSCMFieldValueRules.h"
#include "model/CSCMReport.h"
#include "tests/model/RuleWire.h"

namespace {

using namespace wire;

// The common part as the constructors leave it, for a kind and its second value.
std::vector<uint8_t> NewCommonPart(uint32_t kind, uint32_t secondValue) {
    return Cat({NewRecordHeader(), Str(""), U8(1), Str(""), U32(0), U32(kind), U32(secondValue),
                U32(0xFFFFFFFF), Str("")});
}

TEST(CSCMReport, NewReportsOfEveryKind) {
    const struct {
        uint32_t kind;
        std::vector<uint8_t> own;
    } cases[] = {
        {0, Cat({U8(1), U8(1), U32(1), U8(1), U8(0), U32(0xFFFFFFFF), U8(0), U8(0), U32(4), U32(0),
                 U8(0), U8(1), U8(1), U8(1), U8(1), U8(1), U32(100), U32(3), U8(1)})},
        {1, Cat({U32(0), U8(1)})},
        {2, Cat({U32(0), U8(1), U8(0), U32(0xFFFFFFFF), U8(0), U8(0), U32(4), U32(0)})},
        {3, Cat({U8(1), U8(0), U16(2), U8(0), U8(0)})},
        {4, Cat({Str(""), Str(""), Str(""), Str(""), Str(""), U32(0)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CSCMReport> report = CreateReportFromKind(c.kind);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->GetReportKind(), c.kind);
        EXPECT_EQ(Written(*report), Cat({NewCommonPart(c.kind, c.kind == 4 ? 3 : 2), c.own}));
    }
    EXPECT_EQ(CreateReportFromKind(5), nullptr);
    EXPECT_EQ(CreateReportFromKind(0xFFFFFFFF), nullptr);
}

TEST(CSCMReport, WorkflowDatesBehindPresenceBytes) {
    CSCMWorkflowReport report;
    report.name = "Flow";
    report.SetId(9);
    report.flagB = true;
    report.value = 7;
    report.secondDate = std::make_unique<COVDate>();
    report.secondDate->SetRaw(63000000000.0, true);
    const auto bytes = Cat({U32(9), U8(0), U8(0), Str("Flow"), U8(1), Str(""), U32(0), U32(3),
                            U32(2), U32(0xFFFFFFFF), Str(""), U8(1), U8(1), U16(7), U8(0), U8(1),
                            Date(true, 63000000000.0)});
    EXPECT_EQ(Written(report), bytes);

    // Any non-zero flag or presence byte reads as set and is written back as 1.
    auto loose = bytes;
    const size_t flagA = bytes.size() - 15;
    loose[flagA] = 0x80;
    loose[bytes.size() - 10] = 0x02;
    CQMReqBuffer b;
    Load(b, loose);
    CSCMWorkflowReport back;
    back.Read(b);
    EXPECT_TRUE(back.flagA);
    EXPECT_EQ(back.firstDate, nullptr);
    ASSERT_NE(back.secondDate, nullptr);
    EXPECT_EQ(Written(back), bytes);
}

TEST(CSCMReport, EveryKindClonesWithItsSettingsAndRules) {
    auto history = std::make_unique<CSCMHistoryReport>();
    for (uint32_t v : {7u, 3u, 5u}) history->field9.Insert(1, LArray::kLast, &v, 0);
    history->fields11to15[2] = 0;
    history->field17 = 8;
    auto list = std::make_unique<CSCMListReport>();
    for (uint32_t v : {30u, 10u, 20u}) list->field7.Insert(1, LArray::kLast, &v, 0);
    list->field4 = 4;
    auto external = std::make_unique<CSCMExternalReport>();
    external->info.texts[4] = "sheet.xsl";
    external->value = 11;
    auto trend = std::make_unique<CSCMTrendReport>();
    trend->field1 = 2;
    auto workflow = std::make_unique<CSCMWorkflowReport>();
    workflow->firstDate = std::make_unique<COVDate>();

    CSCMReport* reports[] = {history.get(), trend.get(), list.get(), workflow.get(),
                             external.get()};
    for (CSCMReport* r : reports) {
        SCOPED_TRACE(r->GetReportKind());
        r->name = "R";
        r->thirdText = "t";
        r->secondValue = 12;
        auto rule = std::make_unique<CSCMTextRule>(kRuleFieldFileName);
        rule->pattern = "*.h";
        r->filter.Append(std::move(rule));
        std::unique_ptr<CSCMReport> copy = r->Clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetReportKind(), r->GetReportKind());
        EXPECT_EQ(Written(*copy), Written(*r));
        EXPECT_TRUE(copy->ReadWhole());
        ASSERT_EQ(copy->filter.GetCount(), 1u);
        EXPECT_NE(copy->filter.RuleAt(1), r->filter.RuleAt(1));
    }
    const auto copy = list->Clone();
    const auto& array = static_cast<CSCMListReport&>(*copy).field7;
    ASSERT_EQ(array.GetCount(), 3u);
    uint32_t v = 0;
    array.GetItem(1, &v);
    EXPECT_EQ(v, 30u);
    array.GetItem(3, &v);
    EXPECT_EQ(v, 20u);
}

TEST(CSCMReportList, KindBeforeEachReport) {
    CSCMReportList list;
    auto trend = std::make_unique<CSCMTrendReport>();
    trend->field1 = 6;
    list.Add(std::move(trend));
    list.Add(nullptr);
    const auto bytes = Cat({U32(1), U32(1), NewCommonPart(1, 2), U32(6), U8(1)});
    EXPECT_EQ(Written(list), bytes);

    CQMReqBuffer b;
    Load(b, bytes);
    CSCMReportList back;
    back.Add(std::make_unique<CSCMHistoryReport>());  // replaced by the read
    EXPECT_TRUE(back.Read(b));
    ASSERT_EQ(back.GetCount(), 1u);
    EXPECT_EQ(back.ReportAt(1)->GetReportKind(), kReportKindTrend);
    EXPECT_EQ(Written(back), bytes);
}

TEST(CSCMReportList, StopsWhereTheBytesCanNoLongerBeTrusted) {
    const auto trend = Cat({U32(1), NewCommonPart(1, 2), U32(0), U8(1)});
    // A trend report whose filter holds a rule of a type no class has.
    const auto brokenRules = Cat({U32(1), NewRecordHeader(), Str(""), U8(1), Str(""), U32(1),
                                  U32(99), NewRecordHeader(), U32(4), U32(0)});
    const struct {
        const char* what;
        std::vector<uint8_t> body;
        uint32_t reports;
    } cases[] = {
        {"unknown kind between two reports", Cat({U32(3), trend, U32(7), trend}), 1},
        {"unknown rule in the second report", Cat({U32(3), trend, brokenRules, trend}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQMReqBuffer b;
        Load(b, c.body);
        CSCMReportList list;
        EXPECT_FALSE(list.Read(b));
        EXPECT_EQ(list.GetCount(), c.reports);
        EXPECT_EQ(b.GetCursor(), b.GetEnd());
    }

    CQMReqBuffer b;
    Load(b, Cat({U32(12), trend}));
    CQMString error;
    EXPECT_EQ(ReadTypedReport(b, &error), nullptr);
    EXPECT_STREQ(error.GetText(), "unknown report kind 12");
}

}  // namespace
