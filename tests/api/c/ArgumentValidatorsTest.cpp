#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/c/ArgumentValidators.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"

namespace {

const CQMString kNone;  // an empty (or null) argument
const CQMString kSet("x");
int kSlot;  // an out-parameter that is there
const void* const kOut = &kSlot;

struct Case {
    const char* name;
    std::function<bool(int&)> run;
    const char* detail;  // nullptr: the arguments pass
};

// Every validator, with the checks that show its order: the message left is that of the last
// failing check, and the validators that stop early leave the first one's.
const Case kCases[] = {
    {"item ok", [](int& r) { return CheckItemArguments(kSet, kSet, kSet, r); }, nullptr},
    {"item all missing", [](int& r) { return CheckItemArguments(kNone, kNone, kNone, r); },
     "Branch in context not defined."},
    {"item repository", [](int& r) { return CheckItemArguments(kNone, kSet, kSet, r); },
     "Repository name not defined."},
    {"item file", [](int& r) { return CheckItemArguments(kSet, kNone, kSet, r); },
     "File name not defined."},
    {"repository", [](int& r) { return CheckRepositoryArguments(kNone, kSet, r); },
     "Repository name not defined."},
    {"repository branch", [](int& r) { return CheckRepositoryArguments(kNone, kNone, r); },
     "Branch in context not defined."},
    {"repository ok", [](int& r) { return CheckRepositoryArguments(kSet, kSet, r); }, nullptr},
    {"label both", [](int& r) { return CheckLabelArguments(kNone, kNone, r); },
     "Label parameter not defined."},
    {"label mainline", [](int& r) { return CheckLabelArguments(kNone, kSet, r); },
     "Mainline in context not defined."},
    {"checkout info: item first",
     [](int& r) { return CheckCheckoutInfoOutArguments(kSet, kNone, kSet, nullptr, nullptr, r); },
     "File name not defined."},
    {"checkout info: both out",
     [](int& r) { return CheckCheckoutInfoOutArguments(kSet, kSet, kSet, nullptr, nullptr, r); },
     "Number of check out infos parameter not defined."},
    {"checkout info: array",
     [](int& r) { return CheckCheckoutInfoOutArguments(kSet, kSet, kSet, nullptr, kOut, r); },
     "Check out info parameter not defined."},
    {"checkout info ok",
     [](int& r) { return CheckCheckoutInfoOutArguments(kSet, kSet, kSet, kOut, kOut, r); },
     nullptr},
    {"connect ok", [](int& r) { return CheckConnectArguments(kSet, kSet, 1, r); }, nullptr},
    {"connect 65535", [](int& r) { return CheckConnectArguments(kSet, kSet, 65535, r); }, nullptr},
    {"connect port 0", [](int& r) { return CheckConnectArguments(kSet, kSet, 0, r); },
     "Invalid port."},
    {"connect port 65536", [](int& r) { return CheckConnectArguments(kSet, kSet, 65536, r); },
     "Invalid port."},
    {"connect host and user", [](int& r) { return CheckConnectArguments(kNone, kNone, 80, r); },
     "Invalid username."},
    {"connect host", [](int& r) { return CheckConnectArguments(kNone, kSet, 80, r); },
     "Invalid hostname."},
    {"root repository",
     [](int& r) { return CheckRootRepositoryArguments(kNone, kNone, nullptr, r); },
     "Root repository pointer cannot be NULL."},
    {"root repository mainline",
     [](int& r) { return CheckRootRepositoryArguments(kNone, kSet, kOut, r); },
     "Mainline in context not defined."},
    {"root repository branch",
     [](int& r) { return CheckRootRepositoryArguments(kSet, kNone, kOut, r); },
     "Branch in context not defined."},
    {"rename", [](int& r) { return CheckRenameArguments(kSet, kSet, kNone, kNone, r); },
     "New name parameter not defined."},
    {"rename old", [](int& r) { return CheckRenameArguments(kSet, kSet, kNone, kSet, r); },
     "Old name parameter not defined."},
    {"rename ok", [](int& r) { return CheckRenameArguments(kSet, kSet, kSet, kSet, r); }, nullptr},
    {"file list: item first",
     [](int& r) { return CheckFileListOutArguments(kNone, kSet, kSet, nullptr, nullptr, r); },
     "Repository name not defined."},
    {"file list",
     [](int& r) { return CheckFileListOutArguments(kSet, kSet, kSet, nullptr, nullptr, r); },
     "File properties list not defined."},
    {"file list count",
     [](int& r) { return CheckFileListOutArguments(kSet, kSet, kSet, nullptr, kOut, r); },
     "Number of file properties parameter not defined."},
    {"subrepository list",
     [](int& r) {
         return CheckSubrepositoryListOutArguments(kSet, kSet, kSet, nullptr, nullptr, r);
     },
     "Subrepository properties list not defined."},
    {"subrepository list count",
     [](int& r) { return CheckSubrepositoryListOutArguments(kSet, kSet, kSet, nullptr, kOut, r); },
     "Number of subrepository properties parameter not defined."},
    {"subrepository list: item first",
     [](int& r) {
         return CheckSubrepositoryListOutArguments(kSet, kSet, kNone, nullptr, nullptr, r);
     },
     "Branch in context not defined."},
    {"create branch", [](int& r) { return CheckCreateBranchArguments(kNone, kNone, kNone, r); },
     "New branch name not defined."},
    {"create branch ok", [](int& r) { return CheckCreateBranchArguments(kSet, kSet, kSet, r); },
     nullptr},
    {"rename label", [](int& r) { return CheckRenameLabelArguments(kNone, kNone, kSet, r); },
     "Old name parameter not defined."},
    {"rename label mainline",
     [](int& r) { return CheckRenameLabelArguments(kNone, kSet, kSet, r); },
     "Mainline in context not defined."},
    {"create changelist",
     [](int& r) { return CheckCreateChangelistArguments(kNone, kNone, nullptr, r); },
     "Changelist ID out parameter cannot be NULL."},
    {"create changelist name",
     [](int& r) { return CheckCreateChangelistArguments(kNone, kNone, kOut, r); },
     "Changelist name parameter not defined."},
    {"changelist list, any user",
     [](int& r) { return CheckChangelistListArguments(kOut, kOut, kSet, kNone, false, r); },
     nullptr},
    {"changelist list, per user",
     [](int& r) { return CheckChangelistListArguments(kOut, kOut, kSet, kNone, true, r); },
     "Username parameter not defined."},
    {"changelist list mainline",
     [](int& r) { return CheckChangelistListArguments(nullptr, nullptr, kNone, kSet, true, r); },
     "Mainline parameter not defined."},
    {"changelist list array",
     [](int& r) { return CheckChangelistListArguments(nullptr, nullptr, kSet, kSet, true, r); },
     "Changelist list not defined."},
    {"changelist list count",
     [](int& r) { return CheckChangelistListArguments(nullptr, kOut, kSet, kSet, true, r); },
     "Number of changelists properties parameter not defined."},
    {"commit changelist id 0", [](int& r) { return CheckCommitChangelistArguments(kSet, 0, r); },
     "Changelist ID not defined."},
    {"commit changelist id -1",
     [](int& r) { return CheckCommitChangelistArguments(kSet, 0xFFFFFFFFu, r); },
     "Changelist ID not defined."},
    {"commit changelist mainline",
     [](int& r) { return CheckCommitChangelistArguments(kNone, 7, r); },
     "Mainline parameter not defined."},
    {"commit changelist ok", [](int& r) { return CheckCommitChangelistArguments(kSet, 7, r); },
     nullptr},
    {"label list", [](int& r) { return CheckLabelListArguments(nullptr, nullptr, kNone, r); },
     "Mainline parameter not defined."},
    {"label list array", [](int& r) { return CheckLabelListArguments(nullptr, nullptr, kSet, r); },
     "Label list not defined."},
    {"label list count", [](int& r) { return CheckLabelListArguments(nullptr, kOut, kSet, r); },
     "Number of labels parameter not defined."},
    {"add user: stops at the user",
     [](int& r) { return CheckAddUserArguments(kNone, kNone, kNone, kNone, r); },
     "Username parameter not defined."},
    {"add user", [](int& r) { return CheckAddUserArguments(kSet, kNone, kNone, kNone, r); },
     "Last name parameter not defined."},
    {"add user password", [](int& r) { return CheckAddUserArguments(kSet, kNone, kSet, kSet, r); },
     "Password parameter not defined."},
    {"add user first name",
     [](int& r) { return CheckAddUserArguments(kSet, kSet, kNone, kSet, r); },
     "First name parameter not defined."},
    {"add user ok", [](int& r) { return CheckAddUserArguments(kSet, kSet, kSet, kSet, r); },
     nullptr},
};

TEST(ArgumentValidators, EachCheckLeavesItsMessageAndTheCode) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ClearLastErrorDetail();
        int result = 12345;  // untouched unless a check fails
        const bool passed = c.run(result);
        EXPECT_EQ(passed, c.detail == nullptr);
        EXPECT_EQ(result, c.detail ? VLMX_ERR_INVALID_PARAMETER : 12345);
        EXPECT_STREQ(GetLastErrorDetail().GetText(), c.detail ? c.detail : "");
    }
}

}  // namespace
