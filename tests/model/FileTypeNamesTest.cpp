/*
 * Checks the names given to file type codes: 1 to 7 each have their own, while 0 and the tested
 * codes above 7 give "Unknown".
 */
#include <gtest/gtest.h>

#include "core/text/CQMString.h"
#include "model/FileTypeNames.h"

namespace {

TEST(FileTypeNames, EveryCodeHasItsName) {
    const struct {
        uint32_t code;
        const char* name;
    } cases[] = {
        {0, "Unknown"},      {1, "Auto Detect"},      {2, "Text"},
        {3, "Binary"},       {4, "Mac Binary"},       {5, "UTF-8 Text"},
        {6, "UTF-16 Text"},  {7, "Symlink"},          {8, "Unknown"},
        {0xFFFF, "Unknown"}, {0xFFFFFFFF, "Unknown"},
    };
    for (const auto& c : cases) {
        // Several rows expect "Unknown", so the trace tells which code failed.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetFileTypeName(c.code), c.name);
    }
    // One shared string per name.
    EXPECT_EQ(&GetFileTypeName(3), &GetFileTypeName(3));
}

}  // namespace
