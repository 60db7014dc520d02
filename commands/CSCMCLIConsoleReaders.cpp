#include "commands/CSCMCLIConsoleReaders.h"

#include <cstring>

#include "commands/CSCMCLIConsole.h"
#include "messages/PasswordField.h"

namespace {

// Three empty lines (or three failed password attempts) end a console question.
constexpr int kConsoleAttempts = 3;
// The rest of a yes/no answer line that is read and dropped.
constexpr int kAnswerLineBytes = 80;

bool HasChar(const CQMString& text, char c) {
    return std::strchr(text.GetText(), c) != nullptr;
}

enum class LineRead { Line, End };

// One line up to its line feed (the feed not kept); End when the input ended before any byte.
LineRead ReadLine(CQMString& line, bool hidden, char terminator) {
    line.Clear();
    CSCMCLIConsole& console = CSCMCLIConsole::Current();
    bool any = false;
    char c = 0;
    while (hidden ? console.ReadHiddenByte(c) : console.ReadByte(c)) {
        any = true;
        if (c == terminator || c == '\n') return LineRead::Line;
        if (c == '\r') continue;
        line.AppendChar(c);
    }
    return any ? LineRead::Line : LineRead::End;
}

// y: 1, n: 0, anything else -1; end of input counts as no.
int ReadYesNoAnswer(bool& ended) {
    CSCMCLIConsole& console = CSCMCLIConsole::Current();
    char c = 0;
    ended = false;
    do {
        if (!console.ReadByte(c)) {
            ended = true;
            return 0;
        }
    } while (c == ' ' || c == '\t');
    // The rest of the line goes.
    char rest = c;
    for (int k = 0; rest != '\n' && k < kAnswerLineBytes && console.ReadByte(rest); ++k) {
    }
    if (c == 'y' || c == 'Y') return 1;
    if (c == 'n' || c == 'N') return 0;
    return -1;
}

}  // namespace

bool CSCMCLIConsoleReaders::ReadConsoleLine(CQMString& destination, CQMString& errorText,
                                            bool emptyAllowed) {
    destination.Clear();
    for (int attempt = 0; attempt < kConsoleAttempts; ++attempt) {
        CQMString line;
        // End of input cancels the question.
        if (ReadLine(line, false, '\n') == LineRead::End) break;
        line.Trim();
        if (!line.IsEmpty() || emptyAllowed) {
            destination.Assign(line);
            return true;
        }
    }
    errorText.AppendUtf8("Invalid input.\n");
    return false;
}

bool CSCMCLIConsoleReaders::ReadPassword(CQMString& destination, CQMString& errorText) {
    bool ok = false;
    CQMString entry;
    CQMString confirmation;
    for (int attempt = 0; !ok && attempt < kConsoleAttempts; ++attempt) {
        if (ReadLine(entry, true, '\r') == LineRead::End) break;
        entry.Trim();
        if (!entry.IsEmpty() && HasChar(entry, ':')) continue;
        if (ReadLine(confirmation, true, '\r') == LineRead::End) break;
        confirmation.Trim();
        ok = entry == confirmation;
    }
    if (ok) {
        WipePassword(destination);
        destination.Assign(entry);
    } else {
        errorText.AppendUtf8("Too many failures - try later.\n");
    }
    WipePassword(entry);
    WipePassword(confirmation);
    return ok;
}

bool CSCMCLIConsoleReaders::AskYesNo(uint32_t mode) {
    constexpr uint32_t kAsk = 0;
    constexpr uint32_t kPresetNo = 2;
    if (mode != kAsk) return mode != kPresetNo;
    for (;;) {
        bool ended = false;
        const int answer = ReadYesNoAnswer(ended);
        if (ended || answer >= 0) return answer == 1;
    }
}

bool CSCMCLIConsoleReaders::AskYesNoRetry() {
    for (int attempt = 0; attempt < kConsoleAttempts; ++attempt) {
        bool ended = false;
        const int answer = ReadYesNoAnswer(ended);
        if (ended || answer >= 0) return answer == 1;
    }
    return false;
}
