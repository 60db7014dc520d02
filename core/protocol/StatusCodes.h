/*
 * Defines plain u8 constants without any logic; as inline constexpr variables they can be included
 * in many source files without clashing definitions.
 */
#pragma once
// The server's status codes (the u8 status every answer carries) that the client and the
// stand-in server name in code. The texts of all codes are in messages/GetCmdStatText.

#include <cstdint>

namespace cmdstat {
// These are the numbers that travel in the answer, so one cannot be renumbered on one side alone.
// They ascend with gaps, and a code in a gap has no name here.
inline constexpr uint8_t kOk = 0;
inline constexpr uint8_t kInvalidRepository = 1;
inline constexpr uint8_t kMissingParameter = 2;
inline constexpr uint8_t kUnknownUser = 3;
inline constexpr uint8_t kInvalidPassword = 4;
inline constexpr uint8_t kRecordNotFound = 6;
inline constexpr uint8_t kAlreadyLoggedIn = 8;
inline constexpr uint8_t kCommunication = 10;
inline constexpr uint8_t kInvalidParameter = 11;
inline constexpr uint8_t kUnsupportedCommand = 15;
inline constexpr uint8_t kGeneral = 16;
inline constexpr uint8_t kNotLoggedIn = 17;
inline constexpr uint8_t kInvalidBranch = 45;
inline constexpr uint8_t kNoWorkingDirectory = 46;
inline constexpr uint8_t kAlreadyCheckedOut = 52;
inline constexpr uint8_t kNotCheckedOut = 53;
inline constexpr uint8_t kInvalidVersion = 56;
inline constexpr uint8_t kFileExists = 57;
inline constexpr uint8_t kBranchExists = 58;
inline constexpr uint8_t kOperationCancelled = 76;
inline constexpr uint8_t kLabelNotFound = 78;
inline constexpr uint8_t kPreExistingLabel = 79;
inline constexpr uint8_t kDuplicateName = 82;
inline constexpr uint8_t kDuplicateUser = 86;
inline constexpr uint8_t kCheckedOutByOther = 93;
inline constexpr uint8_t kOldDatabaseFormat = 94;
inline constexpr uint8_t kShareIntoOwnChild = 97;
inline constexpr uint8_t kRollbackToCurrent = 119;
inline constexpr uint8_t kInvalidRollbackVersion = 120;
inline constexpr uint8_t kRollbackCheckedOut = 122;
// From here on the values exceed 127, so a status must stay unsigned: 136 held in a signed 8-bit
// variable reads back as -120 and no longer equals this constant.
inline constexpr uint8_t kBranchNotUsable = 136;
inline constexpr uint8_t kSharedFileRename = 138;
inline constexpr uint8_t kPasswordExpired = 148;
}  // namespace cmdstat
