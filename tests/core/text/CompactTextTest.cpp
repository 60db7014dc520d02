#include <gtest/gtest.h>

#include <string>

#include "core/text/CompactText.h"

namespace {

struct State {
    bool null;
    bool empty;
    std::string text;
};

State StateOf(const CQMString& s) {
    return {s.IsNull(), s.IsEmpty(), std::string(s.GetText(), s.GetLength())};
}

void ExpectSame(const CompactText& compact, const CQMString& original, const char* what) {
    const State want = StateOf(original);
    const State got = StateOf(compact.Get());
    EXPECT_EQ(got.null, want.null) << what;
    EXPECT_EQ(got.empty, want.empty) << what;
    EXPECT_EQ(got.text, want.text) << what;
    EXPECT_EQ(compact.IsNull(), want.null) << what;
    EXPECT_EQ(compact.IsEmpty(), want.empty) << what;
    EXPECT_STREQ(compact.GetText(), original.GetText()) << what;
}

// The null, the empty and a text each read back in the state they were set in, whatever the
// compact text held before, and a copy holds a text of its own.
TEST(CompactText, KeepsNullEmptyAndTextStates) {
    // The three states, made afresh (a copy of the null string is the empty one).
    const auto make = [](int state) {
        CQMString s;
        if (state == 1) s.Clear();
        if (state == 2) s.SetFromUtf8Text("Z\xC3\xBCrich/a.c");
        return s;
    };
    const CQMString null = make(0), empty = make(1), text = make(2);
    const CQMString* values[] = {&null, &empty, &text};
    const char* names[] = {"null", "empty", "text"};
    for (int before = 0; before < 3; ++before) {
        for (int after = 0; after < 3; ++after) {
            const std::string what = std::string(names[before]) + " then " + names[after];
            CompactText compact;
            ExpectSame(compact, null, "fresh");
            compact = *values[before];
            compact = *values[after];
            ExpectSame(compact, *values[after], what.c_str());
            CQMString moved = make(after);
            CompactText fromMove;
            fromMove = CQMString("old");
            fromMove.Set(std::move(moved));
            ExpectSame(fromMove, *values[after], (what + ", moved in").c_str());
        }
    }
    CompactText original;
    original = "kept";
    CompactText copy(original);
    original.Clear();
    EXPECT_STREQ(copy.GetText(), "kept");
    ExpectSame(original, empty, "cleared");
    EXPECT_EQ(copy.Compare(CQMString("KEPT"), true), 0);
    EXPECT_TRUE(copy.Get() == CQMString("kept"));
}

}  // namespace
