#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "core/text/CQMString.h"
#include "messages/GetCmdStatText.h"

namespace {

std::string Text(unsigned code) {
    CQMString out = "left over";
    GetCmdStatText(uint8_t(code), out);
    return out.GetText();
}

// The whole table, every code 0 to 255 in order, each text followed by a zero byte except the
// last: its size and CRC-32 were taken from the server's list by hand, so one changed byte in
// any text (a typo "corrected", a blank dropped, a line feed lost) shows here.
TEST(GetCmdStatText, WholeTableIsPinned) {
    std::string all;
    for (unsigned code = 0; code < 256; ++code) {
        if (code) all.push_back('\0');
        all += Text(code);
    }
    EXPECT_EQ(all.size(), 11079u);
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(all.data()), uInt(all.size())), 0x17837277u);
}

TEST(GetCmdStatText, TextsThatAreEasyToGetWrong) {
    const struct {
        unsigned code;
        const char* text;
    } cases[] = {
        {0, "OK"},
        {6, "Record not found; the selected item may not exist."},
        {7, "Record not found; the selected item may not exist."},
        {8, "User already logged in"},
        {25, "Misc error: cmdStat=25"},
        {44, "Misc error: cmdStat=44"},
        {13, "Unknown error: cmdStat=13"},
        {68, "Unknown error: cmdStat=68"},
        {250, "Unknown error: cmdStat=250"},
        {255, "Unknown error: cmdStat=255"},
        {70,
         "The file is currently checked out and cannot be removed.\nPlease check in the file or "
         "undo the check out before attempting to remove the file again."},
        {92, "Not allowed to check out file, so check out was not performed "},
        {97,
         "Invalid destination path.  Destination is a child of source.\nCould lead to infinite "
         "recursive sharing loop."},
        {109,
         "When the mainline branch was added some security group overrides were removed because "
         "they no longer exist.\n\nPlease review security for this base repository."},
        {110, "Warning, some shares were not broken because they are inacessible due to security."},
        {116, "the specified directory must be empty."},
        {148, "Your password has expired.  You will need to enter a new password."},
        {165, "Branch name contains illegal characters \"\\/:*?\"<>|\"."},
        {243, "System is reserved for trigger actions."},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.code), c.text) << "code " << c.code;
}

}  // namespace
