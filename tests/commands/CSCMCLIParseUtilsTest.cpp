#include "commands/CSCMCLIParseUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/CQMString.h"

namespace {

TEST(CSCMCLIParseUtils, PromoteStatusTexts) {
    const struct {
        uint32_t status;
        const char* preview;
        const char* done;
    } cases[] = {
        {0, "Will promote", "Promoted"},
        {1, "Will rebase", "Rebased"},
        {2, "None", "None"},
        {3, "User action required", "User action required"},
        {4, "Will not promote", "Could not promote"},
        {5, "Will not rebase", "Could not rebase"},
        {6, "User action required", "User action required"},
        {7, "unknown", "unknown"},
        {0xFFFFFFFFu, "unknown", "unknown"},
    };
    CQMString text;
    for (const auto& c : cases) {
        CSCMCLIParseUtils::GetPromoteStatusText(c.status, true, text);
        EXPECT_STREQ(text.GetText(), c.preview) << c.status;
        CSCMCLIParseUtils::GetPromoteStatusText(c.status, false, text);
        EXPECT_STREQ(text.GetText(), c.done) << c.status;
    }
}

// The actions whose text depends on the entry, the preview flag, the status or the direction,
// and the ends of the table.
TEST(CSCMCLIParseUtils, PromoteActionTexts) {
    const struct {
        uint32_t action;
        bool preview;
        uint32_t status;
        bool isFile;
        bool promote;
        const char* expected;
    } cases[] = {
        {0, false, 0, true, true, "Modified file"},
        {5, false, 0, true, true, "Auto-merge conflict (renamed)"},
        {6, false, 0, true, true, "New file"},
        {6, false, 0, false, true, "New repository"},
        {7, false, 0, true, true, "New file because target removed"},
        {7, false, 0, false, true, "New repository because target removed"},
        {8, true, 0, true, true, "Will not remove"},
        {8, false, 0, true, true, "Did not remove"},
        {9, true, 0, true, true, "Will not remove (renamed)"},
        {9, false, 0, true, true, "Did not remove (renamed)"},
        {10, true, 0, true, true, "Will remove"},
        {10, false, 0, true, true, "Removed"},
        {11, false, 0, true, true, "File checked out"},
        {20, false, 0, true, true, "Error"},
        {21, false, 6, true, true, "Child share broken"},
        {21, false, 6, true, false, "Parent share broken"},
        {21, false, 0, true, true, "Broke parent share"},
        {21, false, 3, true, false, "Broke child share"},
        {22, false, 0, true, true, "Name conflicts with existing file or repository"},
        {23, false, 0, true, true, "Unknown"},
        {0xFFFFFFFFu, false, 0, true, true, "Unknown"},
    };
    CQMString text;
    for (const auto& c : cases) {
        CSCMCLIParseUtils::GetPromoteActionText(c.action, c.preview, c.status, c.isFile,
                                                c.promote, text);
        EXPECT_STREQ(text.GetText(), c.expected) << c.action;
    }
}

}  // namespace
