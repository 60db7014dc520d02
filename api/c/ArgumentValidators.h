#pragma once
// The argument checks every exported operation runs before it builds a command. Each validator
// checks its arguments in a fixed order; every failing check writes its message into the
// last-error detail, so the message of the last failing one remains. On any failure the
// validator stores -100 (VLMX_ERR_INVALID_PARAMETER) into result and answers false; otherwise
// it touches neither. A text fails when it is empty, a pointer when it is null. Strings are
// the call's arguments already converted (a null argument is the empty string).

#include <cstdint>
#include <cstring>

#include "core/text/CQMString.h"

// An enum argument as the int its C caller passed. A C caller may pass any int, which need not
// be a value of the C++ enum: the bytes are read as an int, so no enum value out of range is
// ever loaded.
template <class Enum>
int EnumArgument(const Enum& argument) {
    static_assert(sizeof(Enum) == sizeof(int), "a C enum argument travels as an int");
    int value = 0;
    std::memcpy(&value, &argument, sizeof value);
    return value;
}

// An enum argument within low..high; otherwise the detail names it ("<name> parameter not
// valid: low to high expected."). Flags are never refused: any non-zero value is true
// (FlagArgument.h).
bool CheckRangeArgument(int value, int low, int high, const char* name, int& result);

bool CheckItemArguments(const CQMString& repository, const CQMString& fileName,
                        const CQMString& branch, int& result);
bool CheckRepositoryArguments(const CQMString& repository, const CQMString& branch, int& result);
bool CheckLabelArguments(const CQMString& mainline, const CQMString& label, int& result);
bool CheckCheckoutInfoOutArguments(const CQMString& repository, const CQMString& fileName,
                                   const CQMString& branch, const void* infoArray,
                                   const void* infoCount, int& result);
// A port fails when it is 0 or above 65535. The password is not checked.
bool CheckConnectArguments(const CQMString& host, const CQMString& userName, uint32_t port,
                           int& result);
// branch: the context's branch, or its mainline when the branch is empty.
bool CheckRootRepositoryArguments(const CQMString& mainline, const CQMString& branch,
                                  const void* rootRepository, int& result);
bool CheckRenameArguments(const CQMString& repository, const CQMString& branch,
                          const CQMString& oldName, const CQMString& newName, int& result);
bool CheckFileListOutArguments(const CQMString& repository, const CQMString& fileName,
                               const CQMString& branch, const void* count, const void* array,
                               int& result);
bool CheckSubrepositoryListOutArguments(const CQMString& repository, const CQMString& fileName,
                                        const CQMString& branch, const void* count,
                                        const void* array, int& result);
bool CheckCreateBranchArguments(const CQMString& repository, const CQMString& branch,
                                const CQMString& newBranch, int& result);
bool CheckRenameLabelArguments(const CQMString& mainline, const CQMString& oldName,
                               const CQMString& newName, int& result);
bool CheckCreateChangelistArguments(const CQMString& mainline, const CQMString& name,
                                    const void* changelistId, int& result);
// userName is checked only for the per-user listings (perUser true).
bool CheckChangelistListArguments(const void* count, const void* array, const CQMString& mainline,
                                  const CQMString& userName, bool perUser, int& result);
// An id fails when it is 0 or 0xFFFFFFFF.
bool CheckCommitChangelistArguments(const CQMString& mainline, uint32_t changelistId, int& result);
bool CheckLabelListArguments(const void* count, const void* array, const CQMString& mainline,
                             int& result);
// Stops after the user name when that one fails.
bool CheckAddUserArguments(const CQMString& userName, const CQMString& password,
                           const CQMString& firstName, const CQMString& lastName, int& result);
bool CheckCreateRepositoryArguments(const CQMString& newRepository, const CQMString& branch,
                                    const CQMString& parentRepository, int& result);
