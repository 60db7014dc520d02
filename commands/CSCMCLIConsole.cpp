#include "commands/CSCMCLIConsole.h"

#include <termios.h>
#include <unistd.h>

#include <atomic>

namespace {

CSCMCLINoInputConsole noInput;
std::atomic<CSCMCLIConsole*> current{nullptr};

}  // namespace

CSCMCLIConsole& CSCMCLIConsole::Current() {
    CSCMCLIConsole* console = current.load();
    return console ? *console : noInput;
}

CSCMCLIConsole* CSCMCLIConsole::SetCurrent(CSCMCLIConsole* console) {
    return current.exchange(console);
}

// Unbuffered reads on the descriptor, so that hidden and plain reads never disagree about
// what a buffer already took in.
bool CSCMCLIStandardInputConsole::ReadByte(char& c) {
    unsigned char byte = 0;
    if (read(STDIN_FILENO, &byte, 1) != 1) return false;
    c = char(byte);
    return true;
}

bool CSCMCLIStandardInputConsole::ReadHiddenByte(char& c) {
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO | ICANON);
        quiet.c_cc[VMIN] = 1;
        quiet.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    unsigned char byte = 0;
    const bool got = read(STDIN_FILENO, &byte, 1) == 1;
    if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    c = char(byte);
    return got;
}

bool CSCMCLIScriptedConsole::ReadByte(char& c) {
    if (position >= text.size()) return false;
    c = text[position++];
    return true;
}
