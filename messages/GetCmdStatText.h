#pragma once
// The fixed English texts of the server's status codes (the u8 status every answer carries),
// used where an answer brings no text of its own. Codes without a text of their own get a
// formatted "misc" or "unknown" text with the number.

#include <cstdint>

class CQMString;

// The status codes that the client and the stand-in server name in code.
namespace cmdstat {
inline constexpr uint8_t kOk = 0;
inline constexpr uint8_t kUnknownUser = 3;
inline constexpr uint8_t kInvalidPassword = 4;
inline constexpr uint8_t kAlreadyLoggedIn = 8;
inline constexpr uint8_t kCommunication = 10;
inline constexpr uint8_t kInvalidParameter = 11;
inline constexpr uint8_t kGeneral = 16;
inline constexpr uint8_t kNotLoggedIn = 17;
inline constexpr uint8_t kPasswordExpired = 148;
}  // namespace cmdstat

// Sets out (replacing what it held) to the text of the code. Never fails, takes no lock.
void GetCmdStatText(uint8_t code, CQMString& out);
