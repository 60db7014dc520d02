/*
 * Pins the byte layout of the report requests and answers by comparing each message with bytes put
 * together by hand, then checking the object read back from them. Reports, trees and lists are
 * built as objects first, and the expected bytes either spell them out or take them from Written.
 * Several tests also feed in kinds that have no class, to fix what is still read after them. The
 * small helpers supply a filled report, the default history options and a row of counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "messages/ReportMessages.h"
#include "model/CSCMFieldValueRules.h"
#include "tests/messages/MessageChecks.h"

namespace {

using namespace wire;

// Fills the name, one filter rule and two numbers, so the nested parts of the report are not empty
// when it is written. Each call builds a new report that the caller owns and can move into a
// message.
std::unique_ptr<CSCMListReport> ListReport() {
    auto r = std::make_unique<CSCMListReport>();
    r->name = "Open items";
    r->filter.Append(std::make_unique<CSCMCheckBoxRule>(1000));
    for (uint32_t v : {4u, 2u}) r->field7.Insert(1, LArray::kLast, &v, 0);
    return r;
}

// The options of an untouched history request: 35 event type flags of one byte each, a text count
// of 0 and two absent dates.
Bytes NewHistoryOptions() {
    return Cat({Bytes(35, 0), U32(0), NoDate(), NoDate()});
}

// The expected bytes are bodies without a head. Where a request carries a report, the zero byte at
// its place says that none follows, so no kind is written.
TEST(ReportMessages, NewRequests) {
    CheckNewRequests({
        {"history report", [] { return std::make_unique<CSCMRequestHistoryReport>(); },
         Cat({Str(""), Str(""), NewHistoryOptions(), U8(1), U8(1), U8(1)})},
        {"labeled files", [] { return std::make_unique<CSCMRequestLabeledFilesReport>(); },
         Cat({Str(""), Str(""), Str(""), U8(1)})},
        {"list", [] { return std::make_unique<CSCMRequestGetReportList>(); }, {}},
        {"add or edit", [] { return std::make_unique<CSCMRequestAddEditReport>(); },
         Cat({U8(0), U8(0)})},
        {"delete", [] { return std::make_unique<CSCMRequestDeleteReport>(); }, U32(0xFFFFFFFF)},
        {"generate", [] { return std::make_unique<CSCMRequestGenerateReport>(); },
         Cat({U32(0), U8(0), Str(""), Str("")})},
        {"services", [] { return std::make_unique<CSCMRequestGetReportingServiceList>(); }, {}},
        {"stylesheets", [] { return std::make_unique<CSCMRequestGetStylesheetsForReportType>(); },
         U16(0)},
    });
    // Registration has to come before the lookup. The cast is unchecked and relies on 0x6AE
    // building the delete request, whose id must start as 0xFFFFFFFF here too, not as 0.
    ASSERT_TRUE(RegisterAllMessages());
    MessageFactoryEntry entry{};
    ASSERT_TRUE(CQMMessageFactory::Find(0x6AE, false, entry));
    EXPECT_EQ(static_cast<CSCMRequestDeleteReport&>(*entry.construct()).recordId, 0xFFFFFFFFu);
}

TEST(CSCMRequestHistoryReport, OptionsBeforeTheThreeFlags) {
    CSCMRequestHistoryReport request;
    request.firstText = "main";
    request.options.eventTypes[4] = true;
    request.options.texts.AddText("ann");
    request.secondFlag = false;
    // An event type's index is its byte offset among the flags, so index 4 sets the fifth byte. In
    // the last three bytes, 1, 0, 1, only the second flag differs from its default of 1.
    Bytes flags(35, 0);
    flags[4] = 1;
    const Bytes bytes = Cat({Head(0x63F, 0x400), Str("main"), Str(""), flags, U32(1), Str("ann"),
                             NoDate(), NoDate(), U8(1), U8(0), U8(1)});
    std::unique_ptr<CSCMRequestHistoryReport> back = ExpectRoundTrip(request, bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->options.eventTypes[4]);
    EXPECT_FALSE(back->secondFlag);
    // Read again into the same message, the text list is not doubled.
    CQMBuffer raw;
    // The size is set first because std::copy writes into storage that must already be there. The
    // copy includes the head as well as the body.
    raw.SetSize(uint32_t(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), raw.Data());
    CQMReqBuffer again;
    again.LoadReqBufferFromRaw(raw);
    // The message already holds "ann" from the first read, so the count stays 1 only if reading
    // replaces the list instead of adding to it.
    RequestFromBuffer(*back, again);
    EXPECT_EQ(back->options.texts.GetCount(), 1u);
}

TEST(CSCMRequestLabeledFilesReport, RequestAndTheReportTree) {
    CSCMRequestLabeledFilesReport request;
    request.thirdText = "v1.0";
    request.flag = false;
    ExpectRoundTrip(request, Cat({Head(0x668, 0x400), Str(""), Str(""), Str("v1.0"), U8(0)}));

    CSCMRequestLabeledFilesReportResp answer;
    auto root = std::make_unique<CLabelReportRepoItem>();
    root->name = "root";
    auto file = std::make_unique<CLabelReportFileItem>();
    file->first = "a.c";
    root->files.Append(std::move(file));
    auto sub = std::make_unique<CLabelReportRepoItem>();
    sub->name = "sub";
    root->subRepositories->Append(std::move(sub));
    answer.list.Own(std::move(root));
    // A node is its name, a file count with three texts for each file, then a count of sub
    // repositories written the same way. Here "root" has one file and one child, and "sub" ends
    // with two zero counts.
    const Bytes tree = Cat(
        {Str("root"), U32(1), Str("a.c"), Str(""), Str(""), U32(1), Str("sub"), U32(0), U32(0)});
    std::unique_ptr<CSCMRequestLabeledFilesReportResp> back =
        ExpectRoundTrip(answer, Cat({Head(0x668, 0x401), AnswerBase(), U8(1), tree}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->list.Get(), nullptr);
    EXPECT_TRUE(back->list.IsOwned());
    // ItemAt counts from 1. The parent is not among the bytes, so reading has to set it again for
    // each child.
    EXPECT_EQ(back->list.Get()->subRepositories->ItemAt(1)->parent, back->list.Get());
    CheckCutAndDamagedBody(answer);
}

TEST(CSCMRequestAddEditReport, TheReportAfterItsKind) {
    CSCMRequestAddEditReport save;
    save.value = 1;
    save.report = ListReport();
    // Written gives the report's body alone. The message puts the presence byte and the 32-bit
    // kind in front, here 1 and 2 for a list report.
    const Bytes report = Written(*save.report);
    std::unique_ptr<CSCMRequestAddEditReport> back =
        ExpectRoundTrip(save, Cat({Head(0x6AD, 0x400), U8(1), U8(1), U32(2), report}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->report, nullptr);
    EXPECT_EQ(back->report->GetReportKind(), kReportKindList);
    EXPECT_STREQ(back->report->name.GetText(), "Open items");

    // A kind without a class: no report, and its bytes are not taken for anything else.
    std::unique_ptr<CSCMRequestAddEditReport> unknown = ReceivedAs<CSCMRequestAddEditReport>(
        Cat({Head(0x6AD, 0x400), U8(1), U8(1), U32(9), report}));
    // Kind 9 loses only the report: the message is still delivered, and the value read before it
    // stays 1.
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->report, nullptr);
    EXPECT_EQ(unknown->value, 1);
}

TEST(CSCMRequestGenerateReport, TheReportBetweenTheNumberAndTheTexts) {
    CSCMRequestGenerateReport generate;
    generate.value = 3;
    generate.report = std::make_unique<CSCMTrendReport>();
    generate.firstText = "html";
    const Bytes report = Written(*generate.report);
    std::unique_ptr<CSCMRequestGenerateReport> back = ExpectRoundTrip(
        generate, Cat({Head(0x6AF, 0x400), U32(3), U8(1), U32(1), report, Str("html"), Str("")}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->report, nullptr);
    EXPECT_STREQ(back->firstText.GetText(), "html");
    // Reset drops the report and sets the number to 0 but leaves the first text in place, so a
    // message that is used again still carries "html" until it is overwritten.
    back->Reset();
    EXPECT_EQ(back->report, nullptr);
    EXPECT_EQ(back->value, 0u);
    EXPECT_STREQ(back->firstText.GetText(), "html");

    // A kind without a class: the texts after it are not read from the report's bytes.
    std::unique_ptr<CSCMRequestGenerateReport> unknown = ReceivedAs<CSCMRequestGenerateReport>(
        Cat({Head(0x6AF, 0x400), U32(3), U8(1), U32(5), report, Str("html"), Str("")}));
    // No length precedes the report, so a reader that doesn't know the kind can't find where the
    // texts start. The first text therefore stays empty although "html" is in the bytes.
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->report, nullptr);
    EXPECT_TRUE(unknown->firstText.IsEmpty());
}

// Builds 35 counts of 16 bits, all 0 but the one at index 1, which takes the argument. Counts(4)
// thus reads back as counts[1] == 4.
Bytes Counts(uint16_t first) {
    Bytes out = U16(0);
    out = Cat({out, U16(first)});
    for (int i = 2; i < 35; ++i) out = Cat({out, U16(0)});
    return out;
}

TEST(CSCMRequestHistoryReportResp, TheLinesBehindThePresenceByte) {
    CSCMRequestHistoryReportResp answer;
    ExpectRoundTrip(answer, Cat({Head(0x63F, 0x401), AnswerBase(), U8(0)}));
    auto lines = std::make_unique<CHistoryReportLineList>();
    auto line = std::make_unique<CHistoryReportLine>();
    line->number = 7;
    line->text1 = "a.c";
    lines->Append(std::move(line));
    // Own hands the list to the answer, which turns the presence byte from 0 to 1. Then come the
    // line count 1 and the line itself, starting with its number 7.
    answer.list.Own(std::move(lines));
    std::unique_ptr<CSCMRequestHistoryReportResp> back =
        ExpectRoundTrip(answer, Cat({Head(0x63F, 0x401), AnswerBase(), U8(1), U32(1), U32(7),
                                     Str("a.c"), Str(""), U32(0), U16(0)}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->list.Get(), nullptr);
    EXPECT_TRUE(back->list.IsOwned());
}

TEST(CSCMRequestGenerateReportResp, TheResultByItsTypeThenTheText) {
    // The trend kind 1 comes first, then three 16-bit numbers, the line count 1, and one line made
    // of 35 counts and a date.
    const Bytes trend =
        Cat({U32(1), U16(1), U16(0), U16(0), U32(1), Counts(4), Date(true, 63000000000.0)});
    const Bytes bytes = Cat({Head(0x6AF, 0x401), AnswerBase(), U8(1), U32(2), trend, Str("done")});
    std::unique_ptr<CSCMRequestGenerateReportResp> back =
        ReceivedAs<CSCMRequestGenerateReportResp>(bytes);
    ASSERT_NE(back, nullptr);
    // The class is chosen while reading: result type 2 with trend kind 1 must give the list by
    // day. The cast yields null for any other class, and the assertion stops the test before it is
    // used.
    auto* days = dynamic_cast<CTrendReportByDayLineList*>(back->result.get());
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->LineAt(1)->counts[1], 4);
    EXPECT_STREQ(back->text.GetText(), "done");
    EXPECT_EQ(Sent(*back), bytes);
    CheckCutAndDamagedBody(*back);

    const struct {
        const char* what;
        Bytes body;
        const char* text;
    } cases[] = {
        {"no result", Cat({U8(0), Str("none")}), "none"},
        // Lines of an unknown type or trend kind cannot be stepped over: the text is not read
        // from them.
        {"unknown result type", Cat({U8(1), U32(9), trend, Str("done")}), ""},
        {"unknown trend kind",
         Cat({U8(1), U32(2), U32(4), U16(1), U16(0), U16(0), U32(0), Str("done")}), ""},
    };
    // In each case the answer itself arrives without a result. Only the case whose presence byte
    // is 0 goes on to read its text, since nothing stands between the two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CSCMRequestGenerateReportResp> answer =
            ReceivedAs<CSCMRequestGenerateReportResp>(
                Cat({Head(0x6AF, 0x401), AnswerBase(), c.body}));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->result, nullptr);
        EXPECT_STREQ(answer->text.GetText(), c.text);
    }
}

TEST(CSCMRequestGetReportListResp, MixedKindsBehindThePresenceByte) {
    CSCMRequestGetReportListResp answer;
    auto reports = std::make_unique<CSCMReportList>();
    reports->Add(ListReport());
    reports->Add(std::make_unique<CSCMWorkflowReport>());
    // The bytes are taken before the list moves into the answer, because the local pointer is null
    // afterwards.
    const Bytes listBytes = Written(*reports);
    answer.list.Own(std::move(reports));
    std::unique_ptr<CSCMRequestGetReportListResp> back =
        ExpectRoundTrip(answer, Cat({Head(0x6AC, 0x401), AnswerBase(), U8(1), listBytes}));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->list.Get(), nullptr);
    // The kinds survive side by side in one list, and positions count from 1, so the workflow
    // report added second is ReportAt(2).
    EXPECT_EQ(back->list.Get()->ReportAt(2)->GetReportKind(), kReportKindWorkflow);
    CheckCutAndDamagedBody(answer);
}

TEST(ReportMessages, ServicesAndStylesheets) {
    CSCMRequestGetReportingServiceListResp services;
    // No presence byte: an empty list is its count alone.
    ExpectRoundTrip(services, Cat({Head(0x6E1, 0x401), AnswerBase(), U32(0)}));
    auto plugin = std::make_unique<COVReportPluginInfo>();
    plugin->name = "Summary";
    const Bytes pluginBytes = Written(*plugin);
    services.plugins.Add(std::move(plugin));
    std::unique_ptr<CSCMRequestGetReportingServiceListResp> back =
        ExpectRoundTrip(services, Cat({Head(0x6E1, 0x401), AnswerBase(), U32(1), pluginBytes}));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->plugins.GetCount(), 1u);
    back->Reset();
    EXPECT_EQ(back->plugins.GetCount(), 0u);

    CSCMRequestGetStylesheetsForReportType request;
    request.reportType = 3;
    ExpectRoundTrip(request, Cat({Head(0x6E4, 0x400), U16(3)}));
    CSCMRequestGetStylesheetsForReportTypeResp sheets;
    // Unlike the service list, this one has a presence byte, so an answer without a list ends in a
    // single 0 instead of a 32-bit count.
    ExpectRoundTrip(sheets, Cat({Head(0x6E4, 0x401), AnswerBase(), U8(0)}));
    auto names = std::make_unique<CQMStringList>();
    names->AddText("plain.xsl");
    sheets.list.Own(std::move(names));
    ExpectRoundTrip(sheets,
                    Cat({Head(0x6E4, 0x401), AnswerBase(), U8(1), U32(1), Str("plain.xsl")}));
}

}  // namespace
