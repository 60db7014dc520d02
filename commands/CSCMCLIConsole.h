#pragma once
// Where the console questions of the command-line road read their answers. The process has
// one current console; by default it has no input at all, so that nothing run through the
// public interface ever waits on standard input. A command-line front end installs the
// standard-input console; tests install a scripted one. End of input means "no" or "cancel".

#include <string>

class CSCMCLIConsole {
public:
    virtual ~CSCMCLIConsole() = default;
    // The next byte of input; false at the end of input.
    virtual bool ReadByte(char& c) = 0;
    // The next byte typed with echo off (passwords); false at the end of input.
    virtual bool ReadHiddenByte(char& c) { return ReadByte(c); }

    // The console the readers use now (never null).
    static CSCMCLIConsole& Current();
    // Makes console the current one (null: the console without input); returns the previous.
    static CSCMCLIConsole* SetCurrent(CSCMCLIConsole* console);
};

// Always at the end of input.
class CSCMCLINoInputConsole : public CSCMCLIConsole {
public:
    bool ReadByte(char&) override { return false; }
};

// The process's standard input; hidden bytes are read with the terminal's echo off.
class CSCMCLIStandardInputConsole : public CSCMCLIConsole {
public:
    bool ReadByte(char& c) override;
    bool ReadHiddenByte(char& c) override;
};

// Answers from a fixed text, then the end of input.
class CSCMCLIScriptedConsole : public CSCMCLIConsole {
public:
    explicit CSCMCLIScriptedConsole(std::string input) : text(std::move(input)) {}
    bool ReadByte(char& c) override;

    // What was not read yet.
    std::string Rest() const { return text.substr(position); }

private:
    std::string text;
    size_t position = 0;
};

// Installs a console for its lifetime.
class ScopedCommandConsole {
public:
    explicit ScopedCommandConsole(CSCMCLIConsole& console)
        : previous(CSCMCLIConsole::SetCurrent(&console)) {}
    ~ScopedCommandConsole() { CSCMCLIConsole::SetCurrent(previous); }
    ScopedCommandConsole(const ScopedCommandConsole&) = delete;
    ScopedCommandConsole& operator=(const ScopedCommandConsole&) = delete;

private:
    CSCMCLIConsole* previous;
};
