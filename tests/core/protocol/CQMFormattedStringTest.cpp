/*
 * Checks a text that carries markup beside it instead of inside it. The markup is a byte buffer
 * with an index of length and offset entries, and a list of segment lengths says how much text
 * goes before each entry's string. Rendering escapes the text, copies the markup as it is and
 * joins the two. The tests load hand-built bodies, some of them damaged, then compare the rendered
 * result or the bytes written back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/protocol/CQMFormattedString.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

// The length comes before the offset, as on the wire.
struct Entry {
    uint32_t length, offset;
};

// The full form by the wire table: markup bytes, index, segment lengths, text.
std::vector<uint8_t> FullForm(const std::string& markup, const std::vector<Entry>& entries,
                              const std::vector<uint32_t>& segments, const char* text) {
    std::vector<uint8_t> out = U32(uint32_t(markup.size()));
    out.insert(out.end(), markup.begin(), markup.end());
    out = Cat({out, U32(uint32_t(entries.size()))});
    for (const Entry& e : entries) out = Cat({out, U32(e.length), U32(e.offset)});
    out = Cat({out, U32(uint32_t(segments.size()))});
    for (const uint32_t s : segments) out = Cat({out, U32(s)});
    return Cat({out, Str(text)});
}

void LoadFormatted(CQMFormattedString& f, const std::vector<uint8_t>& body) {
    CQMReqBuffer b;
    Load(b, body);
    f.Read(b);
    // A well-formed body must be used up exactly; bytes left over would shift whatever record
    // follows it.
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
}

std::string Rendered(const CQMFormattedString& f, const char* before = "") {
    CQMString out(before);
    f.Render(out);
    return out.GetText();
}

// Trace of the second case: segment length 1 takes "a", then comes the first string; length 2
// takes "b&", then the second string; the rest, "c", follows at the end. In the third case the
// length 9 exceeds the text left, so both strings come out first and the remaining text is added
// behind them. In the fourth, an entry from offset 1 with length 3 leaves the three-byte buffer,
// and offset 0xFFFFFFFF plus 1 wraps to 0 in 32 bits; both entries give no output.
TEST(CQMFormattedString, Render) {
    // The markup buffer holds the strings back to back; the entries point into it.
    const struct {
        const char* what;
        std::string markup;
        std::vector<Entry> entries;
        std::vector<uint32_t> segments;
        const char* text;
        const char* rendered;
    } cases[] = {
        {"plain text, escaped", "", {}, {}, "a<b", "a&lt;b"},
        {"segments with markup", "<i></i>", {{3, 0}, {4, 3}}, {1, 2}, "ab&c", "a<i>b&amp;</i>c"},
        {"segment past the end", "<i></i>", {{3, 0}, {4, 3}}, {1, 9}, "ab&c", "a<i></i>b&amp;c"},
        {"markup outside its buffer",
         "<b>",
         {{3, 0}, {3, 1}, {1, 0xFFFFFFFF}},
         {1, 1, 1},
         "xyz",
         "x<b>yz"},
        {"more segments than markup", "|", {{1, 0}}, {1, 1}, "ab>", "a|b&gt;"},
        {"overlapping strings", "<br/>", {{5, 0}, {2, 3}}, {0, 1}, "q", "<br/>q/>"},
        {"empty", "", {}, {}, "", ""},
    };
    for (const auto& c : cases) {
        CQMFormattedString f;
        LoadFormatted(f, FullForm(c.markup, c.entries, c.segments, c.text));
        EXPECT_EQ(Rendered(f), c.rendered) << c.what;
        // What the out string held before is neither escaped nor lost.
        EXPECT_EQ(Rendered(f, "<&>"), std::string("<&>") + c.rendered) << c.what;
    }
}

TEST(CQMFormattedString, FullAndRenderedForms) {
    const std::vector<uint8_t> full = FullForm("<i></i>", {{3, 0}, {4, 3}}, {1, 2}, "ab&c\r\nd");
    CQMFormattedString f;
    LoadFormatted(f, full);
    EXPECT_EQ(f.GetMarkup().GetUsedSize(), 7u);
    EXPECT_EQ(f.GetSegmentLengths(), (std::vector<uint32_t>{1, 2}));

    CQMReqBuffer b;
    f.Write(b, false);
    EXPECT_EQ(BodyOf(b), full);
    b.ResetReqHeader();
    f.Write(b, true);
    // The rendered form is a single string without index or segments, and its CR LF has become LF.
    EXPECT_EQ(BodyOf(b), Str("a<i>b&amp;</i>c\nd"));

    f.Clear();
    EXPECT_EQ(f.GetMarkup().GetCount(), 0u);
    EXPECT_TRUE(f.GetSegmentLengths().empty());
    EXPECT_EQ(Rendered(f), "");
    b.ResetReqHeader();
    f.Write(b, false);
    EXPECT_EQ(BodyOf(b), FullForm("", {}, {}, ""));
    // The smallest form is four zero words: markup size, entry count, segment count and text
    // length.
    EXPECT_EQ(b.GetEnd() - MessageHeader::kSize, CQMFormattedString::kMinWireBytes);
}

TEST(CQMFormattedString, ReaderRobustness) {
    // A count is not believed beyond the bytes behind it: 0xFFFFFFFF entries with eight bytes left
    // give one entry, and 0x40000000 segments with two words left give two. Markup bytes or text
    // shorter than the stated size are dropped whole, not kept in part.
    const struct {
        const char* what;
        std::vector<uint8_t> body;
        uint32_t usedSize, entries, segments;
        const char* text;
    } cases[] = {
        {"no body", {}, 0, 0, 0, ""},
        {"markup bytes cut", Cat({U32(50), {'a', 'b'}}), 0, 0, 0, ""},
        // No bytes are taken: the fields after the size are read from where it ended.
        {"huge used size", Cat({U32(0xFFFFFFFF), U32(0), U32(0), Str("t")}), 0, 0, 0, "t"},
        {"huge entry count", Cat({U32(1), {'x'}, U32(0xFFFFFFFF), U32(1), U32(0)}), 1, 1, 0, ""},
        {"entry count -1 alone", Cat({U32(0), U32(0xFFFFFFFF)}), 0, 0, 0, ""},
        {"huge segment count", Cat({U32(0), U32(0), U32(0x40000000), U32(1), U32(2)}), 0, 0, 2, ""},
        {"text cut", Cat({U32(0), U32(0), U32(0), U32(10), {'a'}}), 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        CQMReqBuffer b;
        Load(b, c.body);
        CQMFormattedString f;
        f.Read(b);
        EXPECT_LE(b.GetCursor(), b.GetEnd()) << c.what;
        EXPECT_EQ(f.GetMarkup().GetUsedSize(), c.usedSize) << c.what;
        EXPECT_EQ(f.GetMarkup().GetCount(), c.entries) << c.what;
        EXPECT_EQ(f.GetSegmentLengths().size(), c.segments) << c.what;
        EXPECT_STREQ(f.GetText().GetText(), c.text) << c.what;
        // The result is not compared; rendering what a damaged body left behind just has to
        // finish.
        Rendered(f);
    }
    // A read replaces what the string held.
    CQMFormattedString f;
    LoadFormatted(f, FullForm("<i>", {{3, 0}}, {1}, "ab"));
    LoadFormatted(f, FullForm("", {}, {}, "c"));
    EXPECT_EQ(Rendered(f), "c");
}

}  // namespace
