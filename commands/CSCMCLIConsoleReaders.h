#pragma once
// The console questions of the command-line road: a line, a password typed twice, yes or no.
// No prompt is written; the answers come from the current console (CSCMCLIConsole.h), which
// through the public interface has no input, so every question there is answered "no".

#include <cstdint>

#include "core/text/CQMString.h"

class CSCMCLIConsoleReaders {
public:
    // A trimmed line; an empty one is asked again up to three times unless allowed.
    static bool ReadConsoleLine(CQMString& destination, CQMString& errorText, bool emptyAllowed);
    // A password typed twice without echo, up to three attempts.
    static bool ReadPassword(CQMString& destination, CQMString& errorText);
    // Mode 2 no, any other non-zero mode yes; mode 0 asks until y or n (end of input: no).
    static bool AskYesNo(uint32_t mode);
    // As asking in AskYesNo, but three answers that are neither y nor n mean no.
    static bool AskYesNoRetry();
};
