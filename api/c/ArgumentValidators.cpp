#include "api/c/ArgumentValidators.h"

#include <initializer_list>

#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"

namespace {

// The messages the checks leave in the detail, shared by the validators that check the same
// argument.
constexpr const char* kRepository = "Repository name not defined.";
constexpr const char* kFileName = "File name not defined.";
constexpr const char* kBranch = "Branch in context not defined.";
constexpr const char* kContextMainline = "Mainline in context not defined.";
constexpr const char* kMainline = "Mainline parameter not defined.";
constexpr const char* kOldName = "Old name parameter not defined.";
constexpr const char* kNewName = "New name parameter not defined.";
constexpr const char* kUserName = "Username parameter not defined.";

struct ArgumentCheck {
    bool missing;
    const char* message;
};

ArgumentCheck Text(const CQMString& value, const char* message) {
    return {value.IsEmpty(), message};
}

ArgumentCheck Pointer(const void* value, const char* message) {
    return {value == nullptr, message};
}

// Runs the checks in order; the message of the last failing one becomes the detail.
bool Run(std::initializer_list<ArgumentCheck> checks, int& result) {
    const char* failed = nullptr;
    for (const ArgumentCheck& check : checks) {
        if (check.missing) failed = check.message;
    }
    if (!failed) return true;
    SetLastErrorDetail(failed);
    result = VLMX_ERR_INVALID_PARAMETER;
    return false;
}

}  // namespace

bool CheckRangeArgument(int value, int low, int high, const char* name, int& result) {
    if (value >= low && value <= high) return true;
    CQMString detail(name);
    detail.AppendUtf8(" parameter not valid: ");
    detail.AppendInt(low);
    detail.AppendUtf8(" to ");
    detail.AppendInt(high);
    detail.AppendUtf8(" expected.");
    SetLastErrorDetail(detail);
    result = VLMX_ERR_INVALID_PARAMETER;
    return false;
}

bool CheckItemArguments(const CQMString& repository, const CQMString& fileName,
                        const CQMString& branch, int& result) {
    return Run({Text(repository, kRepository), Text(fileName, kFileName), Text(branch, kBranch)},
               result);
}

bool CheckRepositoryArguments(const CQMString& repository, const CQMString& branch, int& result) {
    return Run({Text(repository, kRepository), Text(branch, kBranch)}, result);
}

bool CheckLabelArguments(const CQMString& mainline, const CQMString& label, int& result) {
    return Run({Text(mainline, kContextMainline), Text(label, "Label parameter not defined.")},
               result);
}

bool CheckCheckoutInfoOutArguments(const CQMString& repository, const CQMString& fileName,
                                   const CQMString& branch, const void* infoArray,
                                   const void* infoCount, int& result) {
    return CheckItemArguments(repository, fileName, branch, result) &&
           Run({Pointer(infoArray, "Check out info parameter not defined."),
                Pointer(infoCount, "Number of check out infos parameter not defined.")},
               result);
}

bool CheckConnectArguments(const CQMString& host, const CQMString& userName, uint32_t port,
                           int& result) {
    return Run({Text(host, "Invalid hostname."),
                Text(userName, "Invalid username."),
                {port == 0 || port > 65535, "Invalid port."}},
               result);
}

bool CheckRootRepositoryArguments(const CQMString& mainline, const CQMString& branch,
                                  const void* rootRepository, int& result) {
    return Run({Text(mainline, kContextMainline), Text(branch, kBranch),
                Pointer(rootRepository, "Root repository pointer cannot be NULL.")},
               result);
}

bool CheckRenameArguments(const CQMString& repository, const CQMString& branch,
                          const CQMString& oldName, const CQMString& newName, int& result) {
    return Run({Text(repository, kRepository), Text(branch, kBranch), Text(oldName, kOldName),
                Text(newName, kNewName)},
               result);
}

bool CheckFileListOutArguments(const CQMString& repository, const CQMString& fileName,
                               const CQMString& branch, const void* count, const void* array,
                               int& result) {
    return CheckItemArguments(repository, fileName, branch, result) &&
           Run({Pointer(count, "Number of file properties parameter not defined."),
                Pointer(array, "File properties list not defined.")},
               result);
}

bool CheckSubrepositoryListOutArguments(const CQMString& repository, const CQMString& fileName,
                                        const CQMString& branch, const void* count,
                                        const void* array, int& result) {
    return CheckItemArguments(repository, fileName, branch, result) &&
           Run({Pointer(count, "Number of subrepository properties parameter not defined."),
                Pointer(array, "Subrepository properties list not defined.")},
               result);
}

bool CheckCreateBranchArguments(const CQMString& repository, const CQMString& branch,
                                const CQMString& newBranch, int& result) {
    return Run({Text(repository, kRepository), Text(branch, kBranch),
                Text(newBranch, "New branch name not defined.")},
               result);
}

bool CheckRenameLabelArguments(const CQMString& mainline, const CQMString& oldName,
                               const CQMString& newName, int& result) {
    return Run({Text(mainline, kContextMainline), Text(oldName, kOldName), Text(newName, kNewName)},
               result);
}

bool CheckCreateChangelistArguments(const CQMString& mainline, const CQMString& name,
                                    const void* changelistId, int& result) {
    return Run({Text(mainline, kMainline), Text(name, "Changelist name parameter not defined."),
                Pointer(changelistId, "Changelist ID out parameter cannot be NULL.")},
               result);
}

bool CheckChangelistListArguments(const void* count, const void* array, const CQMString& mainline,
                                  const CQMString& userName, bool perUser, int& result) {
    return Run({Pointer(count, "Number of changelists properties parameter not defined."),
                Pointer(array, "Changelist list not defined."),
                Text(mainline, kMainline),
                {perUser && userName.IsEmpty(), kUserName}},
               result);
}

bool CheckCommitChangelistArguments(const CQMString& mainline, uint32_t changelistId, int& result) {
    return Run({Text(mainline, kMainline),
                {changelistId == 0 || changelistId == 0xFFFFFFFFu, "Changelist ID not defined."}},
               result);
}

bool CheckLabelListArguments(const void* count, const void* array, const CQMString& mainline,
                             int& result) {
    return Run({Pointer(count, "Number of labels parameter not defined."),
                Pointer(array, "Label list not defined."), Text(mainline, kMainline)},
               result);
}

bool CheckAddUserArguments(const CQMString& userName, const CQMString& password,
                           const CQMString& firstName, const CQMString& lastName, int& result) {
    return Run({Text(userName, kUserName)}, result) &&
           Run({Text(password, "Password parameter not defined."),
                Text(firstName, "First name parameter not defined."),
                Text(lastName, "Last name parameter not defined.")},
               result);
}

bool CheckCreateRepositoryArguments(const CQMString& newRepository, const CQMString& branch,
                                    const CQMString& parentRepository, int& result) {
    return Run({Text(newRepository, "New repository name not defined."), Text(branch, kBranch),
                Text(parentRepository, "Parent repository name not defined.")},
               result);
}
