/*
 * Builds the bodies of the trend, history, workflow and list reports by hand, reads them through
 * CreateReportLineList and compares what the resulting list writes. Trend lines come out sorted,
 * whereas history and workflow lines stay in wire order. Column comparisons are also called
 * directly, because their results show more than a finished order does. The last test reads
 * damaged and shortened bodies just to see that the cursor stays in range.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/CReportLineList.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

// Only the counter at index 1 varies, so counts[1] serves as a mark by which a line is recognised
// after sorting.
std::vector<uint8_t> Counts(uint16_t type1) {
    std::vector<uint8_t> out;
    for (uint32_t i = 0; i < CEventTypeCount::kTypes; ++i) {
        const std::vector<uint8_t> c = U16(i == 1 ? type1 : 0);
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

// Each read made through this helper also checks the cursor against the end of the body, even when
// no list comes back.
std::unique_ptr<CReportLineList> ReadList(const std::vector<uint8_t>& body, uint32_t kind) {
    CQMReqBuffer b;
    Load(b, body);
    std::unique_ptr<CReportLineList> list = CreateReportLineList(b, kind);
    EXPECT_LE(b.GetCursor(), b.GetEnd());
    return list;
}

std::vector<uint8_t> Written(const CReportLineList& list) {
    CQMReqBuffer out;
    list.Write(out);
    return BodyOf(out);
}

TEST(CReportLineList, TrendListsKeepTheirOrder) {
    const std::vector<uint8_t> settings = Cat({U16(1), U16(0), U16(0)});
    // The lines arrive as bob, Al, carl and must be written as Al, bob, carl, each with the
    // counters it came with.
    const std::vector<uint8_t> byUser = Cat({U32(0), settings, U32(3), Counts(1), Str("bob"),
                                             Counts(2), Str("Al"), Counts(3), Str("carl")});
    std::unique_ptr<CReportLineList> users = ReadList(byUser, kReportTrend);
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(Written(*users), Cat({U32(0), settings, U32(3), Counts(2), Str("Al"), Counts(1),
                                    Str("bob"), Counts(3), Str("carl")}));

    const double day = 63000000000.0;
    const std::vector<uint8_t> byDay =
        Cat({U32(1), settings, U32(3), Counts(1), Date(true, day), Counts(2),
             Date(true, day + 172800), Counts(3), Date(true, day + 86400)});
    std::unique_ptr<CReportLineList> days = ReadList(byDay, kReportTrend);
    ASSERT_NE(days, nullptr);
    auto* list = dynamic_cast<CTrendReportByDayLineList*>(days.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->LineAt(1)->counts[1], 2);
    EXPECT_EQ(list->LineAt(3)->counts[1], 1);
    // the counters order other columns, each as -1, 0 or 1
    EXPECT_EQ(list->CompareColumn(1, *list->LineAt(3), *list->LineAt(1)), -1);
    EXPECT_EQ(list->CompareColumn(99, *list->LineAt(2), *list->LineAt(3)), 1);

    // Lines of this kind carry two dates, and the unset second one has to survive the round trip.
    const std::vector<uint8_t> period =
        Cat({U32(3), settings, U32(1), Counts(1), Date(true, day), Date(false, 0)});
    std::unique_ptr<CReportLineList> periods = ReadList(period, kReportTrend);
    ASSERT_NE(periods, nullptr);
    EXPECT_EQ(Written(*periods), period);
    // An unknown trend number or report kind yields no list at all, rather than an empty one.
    EXPECT_EQ(ReadList(Cat({U32(4), settings, U32(0)}), kReportTrend), nullptr);
    EXPECT_EQ(ReadList(U32(0), 9), nullptr);
}

TEST(CReportLineList, HistoryAndWorkflowLinesInWireOrder) {
    const std::vector<uint8_t> history =
        Cat({U32(2), U32(7), Str("a.c"), Str("/r"), U32(0), U16(3),  //
             U32(8), Str("b.c"), Str(""), U32(0), U16(4)});
    std::unique_ptr<CReportLineList> h = ReadList(history, kReportHistory);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->reportKind, kReportHistory);
    EXPECT_EQ(Written(*h), history);

    // Two texts head the body, followed by the number of lines. Each line is a date and an array
    // given as element size 4, count and items, so the first array holds 5 and 6 and the second is
    // empty.
    const std::vector<uint8_t> workflow =
        Cat({U32(2), Str("New"), Str("Done"), U32(2),                    //
             Date(true, 63000086400.0), U32(4), U32(2), U32(5), U32(6),  //
             Date(true, 63000000000.0), U32(4), U32(0)});
    std::unique_ptr<CReportLineList> w = ReadList(workflow, kReportWorkflow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Written(*w), workflow);
    auto* lines = static_cast<CWorkflowReportLineList*>(w.get());
    // The second line compares lower than the first, yet both kept their places above: reading a
    // workflow list does not sort it.
    EXPECT_EQ(lines->Compare(uintptr_t(lines->LineAt(2)), uintptr_t(lines->LineAt(1))), -1);
}

// Sets the entry members that the ordering checks below compare; the check-in time is always
// marked valid.
std::unique_ptr<CListReportLine> FileLine(uint32_t size, uint16_t type, double checkin) {
    auto line = std::make_unique<CListReportLine>();
    line->entry = std::make_unique<CSCMFileListObj>();
    line->entry->size = size;
    line->entry->fileType = type;
    line->entry->lastCheckin.SetRaw(checkin, true);
    return line;
}

TEST(CReportLineList, ListLineOrdering) {
    CListReportLineList list;
    auto compare = [&](const CListReportLine& a, const CListReportLine& b) {
        return list.Compare(uintptr_t(&a), uintptr_t(&b));
    };
    auto one = FileLine(1, 2, 100), kb = FileLine(1024, 2, 100), empty = FileLine(0, 2, 100);
    // Sizes of 1 and 1024 bytes count as equal, as they do when both are rounded up to one KB. An
    // empty file stays below them.
    EXPECT_EQ(list.CompareListReportColumn(2, *one, *kb), 0);
    EXPECT_EQ(list.CompareListReportColumn(2, *empty, *one), -1);

    // defaults: sub-repositories first, then the last check-in time
    auto later = FileLine(1, 2, 200);
    // Its check-in time of 300 is the latest of all, so the sub-repository flag alone can put it
    // first.
    auto repo = FileLine(0, 0, 300);
    repo->entry->flags = kFileListSubRepository;
    EXPECT_EQ(compare(*repo, *one), -1);
    EXPECT_EQ(compare(*one, *later), -1);
    list.primaryAscending = false;
    list.primaryColumn = 0;
    EXPECT_EQ(compare(*one, *later), -1);  // the fallback keeps its own direction

    auto autoDetect = FileLine(0, 1, 0), binary = FileLine(0, 3, 0);
    auto utf8 = FileLine(0, 5, 0), utf16 = FileLine(0, 6, 0);
    EXPECT_EQ(list.CompareListReportColumn(3, *autoDetect, *binary), -1);
    EXPECT_EQ(list.CompareListReportColumn(3, *utf8, *utf16), -1);
    EXPECT_EQ(list.CompareListReportColumn(3, *utf16, *utf8), 1);
    // Neither column finds a difference, although the check-in times are 100 and 200: the fallback
    // on that time belongs to Compare, not to the comparison of a single column.
    EXPECT_EQ(list.CompareListReportColumn(1000, *one, *later), 0);
    EXPECT_EQ(list.CompareListReportColumn(10, *one, *later), 0);

    CListReportLineList sent;
    sent.Append(FileLine(5, 2, 100));
    sent.LineAt(1)->text = "line";
    std::unique_ptr<CReportLineList> got = ReadList(Written(sent), kReportList);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(Written(*got), Written(sent));
    EXPECT_STREQ(static_cast<CListReportLineList*>(got.get())->LineAt(1)->text.GetText(), "line");
}

TEST(CReportLineList, DamagedBodies) {
    const std::vector<uint8_t> settings = Cat({U16(1), U16(0), U16(0)});
    // The full bodies are damaged as well. The history body announces three lines and holds one,
    // and the workflow body announces 0x7FFFFFFF lines, the first of which has an array of nine
    // items with none following.
    const struct {
        uint32_t kind;
        std::vector<uint8_t> body;
    } cases[] = {
        {kReportTrend,
         Cat({U32(2), settings, U32(2), Counts(1), Date(true, 1), Date(true, 2), Counts(1)})},
        {kReportHistory, Cat({U32(3), U32(7), Str("a.c"), Str("/r"), U32(1), U16(99)})},
        {kReportWorkflow, Cat({U32(1), Str("x"), U32(0x7FFFFFFF), Date(true, 1), U32(4), U32(9)})},
        {kReportList, Cat({U32(0xFFFFFFFF), Str("t"), U32(0)})},
    };
    for (const auto& c : cases) {
        // Each body is read at every length from empty to full. The results are dropped, since the
        // check inside ReadList is what counts here.
        for (size_t n = 0; n <= c.body.size(); ++n) {
            ReadList(std::vector<uint8_t>(c.body.begin(), c.body.begin() + long(n)), c.kind);
        }
    }
}

}  // namespace
