#pragma once
// The fixed English texts of the server's status codes (the u8 status every answer carries),
// used where an answer brings no text of its own. Codes without a text of their own get a
// formatted "misc" or "unknown" text with the number.

#include <cstdint>

#include "core/protocol/StatusCodes.h"

class CQMString;

// Sets out (replacing what it held) to the text of the code. Never fails, takes no lock.
void GetCmdStatText(uint8_t code, CQMString& out);
