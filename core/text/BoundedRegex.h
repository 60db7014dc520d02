#pragma once
// Regular expressions that callers and servers hand us: compiled to a small automaton and run
// by simulating every thread at once, so a match takes at most (program size x text length)
// steps whatever the pattern; there is no backtracking to blow up. The program size is capped
// (counted repetitions are expanded), and a pattern over the cap is refused, not run.
//
// Syntax: literals; "." any character; "[...]" and "[^...]" with ranges and the escapes below;
// "^" and "$" for the ends of the text; groups "(...)"; "|"; the repetitions "*", "+", "?",
// "{m}", "{m,}" and "{m,n}" (m and n at most 255), one per item; escapes "\d", "\D", "\w", "\W",
// "\s", "\S",
// "\t", "\n", and a backslash before any punctuation for that character. Characters are UTF-8
// code points (a byte that is no valid UTF-8 stands for itself). Without case sensitivity
// letters match their other case by the program's Unicode case table.

#include <cstdint>
#include <string>
#include <vector>

class CQMString;

class BoundedRegex {
public:
    // The most instructions a compiled pattern may have.
    static constexpr uint32_t kMaxProgram = 20000;
    // The longest pattern, in bytes, checked before any of it is read: a longer one could not
    // compile to a program within the cap but for classes, whose ranges each match would walk.
    static constexpr uint32_t kMaxPatternBytes = kMaxProgram;

    // False, with the reason and the byte position in error, for a pattern that cannot be
    // compiled; the object then matches nothing.
    bool Compile(const std::string& pattern, bool caseSensitive, std::string& error);
    bool IsCompiled() const { return compiled; }

    // True when a part of the text matches ("^" and "$" tie it to the ends).
    bool Search(const std::string& text) const;

    struct ClassRange {
        char32_t low;
        char32_t high;
    };
    struct CharClass {
        std::vector<ClassRange> ranges;
        bool negated = false;
    };
    enum class Op : uint8_t { Char, Any, Class, Split, Jump, Begin, End, Match };
    struct Instruction {
        Op op;
        char32_t c = 0;  // Char
        uint32_t x = 0;  // Class: index; Split and Jump: target
        uint32_t y = 0;  // Split: second target
    };

private:
    bool ClassMatches(const CharClass& set, char32_t c) const;
    bool CharMatches(const Instruction& in, char32_t c) const;

    std::vector<Instruction> program;
    std::vector<CharClass> classes;
    bool caseSensitive = true;
    bool compiled = false;
};

// Compiles the pattern to check it: false with a sentence naming the fault in reason
// ("The regular expression ... is not valid: ..."), which quotes at most the pattern's first
// kQuotedChars characters.
inline constexpr int32_t kQuotedChars = 40;
bool CheckRegularExpression(const CQMString& pattern, CQMString& reason);
