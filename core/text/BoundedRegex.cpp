/*
 * Compiles a small regular-expression syntax into a list of steps and tells whether a text
 * contains a match, without backtracking. Compile runs Parser over the pattern to build a Node
 * tree, Emitter flattens the tree into instructions with counted repetitions written out as
 * copies, and a Match step closes the program. Search walks the text once and keeps the set of
 * steps waiting for the next character. Class instructions hold an index into the classes list, so
 * program and classes must be replaced or cleared together. Search answers false until Compile has
 * succeeded.
 */
#include "core/text/BoundedRegex.h"

#include <memory>

#include "core/text/CQMString.h"
#include "core/text/TextEncoding.h"
#include "core/text/UnicodeTables.h"

namespace {

// The largest count a repetition may state. Counts are written out as copies, so a{255} alone
// takes 255 steps.
constexpr uint32_t kMaxCount = 255;
// The parser recurses for each group, so this limits its use of the call stack. The outermost
// level is 0: 200 groups may nest, and the 201st fails.
constexpr uint32_t kMaxDepth = 200;
// Stands for no upper limit. ParseBounds stops reading digits long before a count could reach it.
constexpr uint32_t kUnbounded = 0xFFFFFFFFu;
// A byte that is no valid UTF-8 stands for itself as a lone surrogate no literal can be.
constexpr char32_t kStrayByteBase = 0xDC00;

using Instruction = BoundedRegex::Instruction;
using Op = BoundedRegex::Op;
using CharClass = BoundedRegex::CharClass;

// The code point at position k, and its byte count.
char32_t NextChar(const std::string& s, size_t k, uint32_t& bytes) {
    char32_t cp = 0;
    const int32_t n = DecodeUtf8Sequence(s.data() + k, uint32_t(s.size() - k), &cp);
    // Reporting one byte for a malformed sequence keeps the callers moving forward. The byte 0xFF,
    // for example, comes back as 0xDCFF.
    if (n <= 0) {
        bytes = 1;
        return kStrayByteBase + static_cast<uint8_t>(s[k]);
    }
    bytes = uint32_t(n);
    return cp;
}

// The case functions take 16 bits, so a code point above 0xFFFF is returned unchanged; the cast
// would cut U+10400 down to 0x0400, a different character.
char32_t Lower(char32_t c) {
    return c <= 0xFFFF ? ToLowerChar(uint16_t(c)) : c;
}
char32_t Upper(char32_t c) {
    return c <= 0xFFFF ? ToUpperChar(uint16_t(c)) : c;
}

// The kind decides which fields count: c for Char, classIndex for Class, min and max for Repeat. A
// Repeat has exactly one child and an Alt at least two. A Concat without children matches the
// empty text, which is how an empty pattern or the second branch of "a|" is held.
struct Node {
    enum Kind { Empty, Char, Any, Class, Begin, End, Concat, Alt, Repeat } kind = Empty;
    char32_t c = 0;
    uint32_t classIndex = 0;
    uint32_t min = 0;
    uint32_t max = 0;
    std::vector<std::unique_ptr<Node>> children;
};
using NodePtr = std::unique_ptr<Node>;

NodePtr MakeNode(Node::Kind kind) {
    auto n = std::make_unique<Node>();
    n->kind = kind;
    return n;
}

// Recursive descent: alternation calls concatenation, which calls repetition, which calls atom,
// and a group's atom goes back to alternation. They share the cursor pos. A null node means
// failure, with the reason already stored by Fail, so callers just pass the null up.
class Parser {
public:
    Parser(const std::string& pattern, std::vector<CharClass>& classList)
        : p(pattern), classes(classList) {}

    NodePtr ParseAll() {
        NodePtr root = ParseAlternation(0);
        // ParseConcatenation leaves a ) to its caller, and at the outermost level no group is open
        // to take it, so bytes left over here mean an unmatched one.
        if (root && pos < p.size()) Fail("unmatched )");
        return failed ? nullptr : std::move(root);
    }
    std::string error;

private:
    void Fail(const char* what) {
        // The first error wins, as later ones only follow from it. Positions are bytes counted
        // from 1: "a**" fails at byte 3.
        if (failed) return;
        failed = true;
        error = std::string(what) + " at byte " + std::to_string(pos + 1);
    }
    bool AtEnd() const { return pos >= p.size(); }

    NodePtr ParseAlternation(uint32_t depth) {
        if (depth > kMaxDepth) {
            Fail("groups nested too deeply");
            return nullptr;
        }
        NodePtr first = ParseConcatenation(depth);
        if (!first || AtEnd() || p[pos] != '|') return first;
        NodePtr alt = MakeNode(Node::Alt);
        alt->children.push_back(std::move(first));
        while (!failed && !AtEnd() && p[pos] == '|') {
            ++pos;
            NodePtr next = ParseConcatenation(depth);
            if (!next) return nullptr;
            alt->children.push_back(std::move(next));
        }
        return failed ? nullptr : std::move(alt);
    }

    NodePtr ParseConcatenation(uint32_t depth) {
        NodePtr concat = MakeNode(Node::Concat);
        while (!failed && !AtEnd() && p[pos] != '|' && p[pos] != ')') {
            NodePtr item = ParseRepetition(depth);
            if (!item) return nullptr;
            concat->children.push_back(std::move(item));
        }
        return failed ? nullptr : std::move(concat);
    }

    // "{m}", "{m,}" or "{m,n}" at pos; false (with the error) when it is not well formed.
    bool ParseBounds(uint32_t& min, uint32_t& max) {
        ++pos;
        auto number = [&](uint32_t& out) {
            const size_t start = pos;
            out = 0;
            // Reading stops once the value passes 255. One more digit after 255 gives at most
            // 2559, so a long run of digits cannot overflow.
            while (!AtEnd() && p[pos] >= '0' && p[pos] <= '9' && out <= kMaxCount) {
                out = out * 10 + uint32_t(p[pos++] - '0');
            }
            return pos > start;
        };
        if (!number(min)) {
            Fail("bad repetition count");
            return false;
        }
        max = min;
        if (!AtEnd() && p[pos] == ',') {
            ++pos;
            // "{2,}" ends up unbounded here, while "{2}" keeps max equal to min. "{,5}" has
            // already failed, because min needs a digit.
            if (!number(max)) max = kUnbounded;
        }
        if (AtEnd() || p[pos] != '}') {
            Fail("bad repetition count");
            return false;
        }
        if (min > kMaxCount || (max != kUnbounded && (max > kMaxCount || max < min))) {
            Fail("repetition count out of range (0 to 255, the first not above the second)");
            return false;
        }
        ++pos;
        return true;
    }

    NodePtr ParseRepetition(uint32_t depth) {
        NodePtr atom = ParseAtom(depth);
        while (atom && !AtEnd()) {
            uint32_t min = 0;
            uint32_t max = 0;
            const char c = p[pos];
            const bool isRepetition = c == '*' || c == '+' || c == '?' || c == '{';
            // Only a repetition directly after another is refused, so "a**" and "a+?" fail.
            // "(a*)*" passes, because a group comes back as a Concat or Alt, not as a Repeat.
            if (isRepetition && atom->kind == Node::Repeat) {
                Fail("repetition of a repetition");
                return nullptr;
            }
            if (c == '*') {
                max = kUnbounded;
                ++pos;
            } else if (c == '+') {
                min = 1;
                max = kUnbounded;
                ++pos;
            } else if (c == '?') {
                max = 1;
                ++pos;
            } else if (c == '{') {
                if (!ParseBounds(min, max)) return nullptr;
            } else {
                break;
            }
            NodePtr repeat = MakeNode(Node::Repeat);
            repeat->min = min;
            repeat->max = max;
            repeat->children.push_back(std::move(atom));
            atom = std::move(repeat);
        }
        return atom;
    }

    // The escape after a backslash at pos - 1, as a class (for \d and friends) or a
    // character; false with the error for an unknown one.
    bool ParseEscape(CharClass& set, char32_t& c, bool& isSet) {
        if (AtEnd()) {
            Fail("trailing backslash");
            return false;
        }
        const char e = p[pos];
        isSet = true;
        set = CharClass{};
        switch (e) {
            case 'd':
            case 'D':
                set.ranges = {{'0', '9'}};
                break;
            case 'w':
            case 'W':
                set.ranges = {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
                break;
            case 's':
            case 'S':
                set.ranges = {{'\t', '\r'}, {' ', ' '}};
                break;
            default:
                isSet = false;
        }
        if (isSet) {
            // \D, \W and \S use the ranges of their lower-case partners and differ only in this
            // flag.
            set.negated = e >= 'A' && e <= 'Z';
            ++pos;
            return true;
        }
        if (e == 't' || e == 'n') {
            c = e == 't' ? '\t' : '\n';
            ++pos;
            return true;
        }
        const bool alphanumeric =
            (e >= '0' && e <= '9') || (e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z');
        // A letter or digit without a meaning is refused instead of standing for itself, so \b or
        // \1 gives an error and not a silent match of b or 1. Other characters, such as the dot in
        // \., are taken literally.
        if (alphanumeric) {
            Fail("unknown escape");
            return false;
        }
        uint32_t bytes = 0;
        c = NextChar(p, pos, bytes);
        pos += bytes;
        return true;
    }

    NodePtr ParseClass() {
        const size_t open = pos++;
        CharClass set;
        if (!AtEnd() && p[pos] == '^') {
            set.negated = true;
            ++pos;
        }
        bool first = true;
        while (true) {
            if (AtEnd()) {
                // Makes the error point at the opening bracket instead of the end of the pattern.
                pos = open;
                Fail("missing ]");
                return nullptr;
            }
            // A ] directly after [ or [^ is a literal, so "[]a]" matches ] or a.
            if (p[pos] == ']' && !first) break;
            first = false;
            char32_t low = 0;
            if (p[pos] == '\\') {
                ++pos;
                CharClass inner;
                bool isSet = false;
                if (!ParseEscape(inner, low, isSet)) return nullptr;
                if (isSet) {
                    // A class has one list of ranges and one negation for the whole list, so a
                    // complement such as \D cannot be merged into it.
                    if (inner.negated) {
                        Fail("negated escape inside brackets");
                        return nullptr;
                    }
                    set.ranges.insert(set.ranges.end(), inner.ranges.begin(), inner.ranges.end());
                    continue;
                }
            } else {
                uint32_t bytes = 0;
                low = NextChar(p, pos, bytes);
                pos += bytes;
            }
            char32_t high = low;
            // A - makes a range only when something other than ] follows it; "[a-]" matches a or
            // -.
            if (pos + 1 < p.size() && p[pos] == '-' && p[pos + 1] != ']') {
                ++pos;
                if (p[pos] == '\\') {
                    ++pos;
                    CharClass inner;
                    bool isSet = false;
                    if (!ParseEscape(inner, high, isSet)) return nullptr;
                    if (isSet) {
                        Fail("bad range");
                        return nullptr;
                    }
                } else {
                    uint32_t bytes = 0;
                    high = NextChar(p, pos, bytes);
                    pos += bytes;
                }
                if (high < low) {
                    Fail("bad range");
                    return nullptr;
                }
            }
            set.ranges.push_back({low, high});
        }
        ++pos;
        NodePtr node = MakeNode(Node::Class);
        node->classIndex = uint32_t(classes.size());
        classes.push_back(std::move(set));
        return node;
    }

    // Needs pos inside the pattern and not on | or ), which ParseConcatenation has ruled out
    // before it calls down.
    NodePtr ParseAtom(uint32_t depth) {
        const char c = p[pos];
        switch (c) {
            case '(': {
                ++pos;
                NodePtr inner = ParseAlternation(depth + 1);
                if (!inner) return nullptr;
                if (AtEnd() || p[pos] != ')') {
                    Fail("missing )");
                    return nullptr;
                }
                ++pos;
                return inner;
            }
            case '*':
            case '+':
            case '?':
            case '{':
                Fail("nothing to repeat");
                return nullptr;
            case '[':
                return ParseClass();
            case '.':
                ++pos;
                return MakeNode(Node::Any);
            case '^':
                ++pos;
                return MakeNode(Node::Begin);
            case '$':
                ++pos;
                return MakeNode(Node::End);
            case '\\': {
                ++pos;
                CharClass set;
                char32_t literal = 0;
                bool isSet = false;
                if (!ParseEscape(set, literal, isSet)) return nullptr;
                if (!isSet) {
                    NodePtr node = MakeNode(Node::Char);
                    node->c = literal;
                    return node;
                }
                NodePtr node = MakeNode(Node::Class);
                node->classIndex = uint32_t(classes.size());
                classes.push_back(std::move(set));
                return node;
            }
            default: {
                uint32_t bytes = 0;
                NodePtr node = MakeNode(Node::Char);
                node->c = NextChar(p, pos, bytes);
                pos += bytes;
                return node;
            }
        }
    }

    const std::string& p;
    std::vector<CharClass>& classes;
    size_t pos = 0;
    bool failed = false;
};

// Jump targets are absolute positions in the program. A forward target is not known when its
// instruction is added, so it goes in as 0 and is filled in later, through an index because
// growing the vector may move its elements.
class Emitter {
public:
    explicit Emitter(std::vector<Instruction>& out) : program(out) {}

    // False once the program would grow past the cap.
    bool Emit(const Node& n) {
        if (program.size() > BoundedRegex::kMaxProgram) return false;
        switch (n.kind) {
            case Node::Empty:
                return true;
            case Node::Char:
                return Add({Op::Char, n.c, 0, 0});
            case Node::Any:
                return Add({Op::Any, 0, 0, 0});
            case Node::Class:
                return Add({Op::Class, 0, n.classIndex, 0});
            case Node::Begin:
                return Add({Op::Begin, 0, 0, 0});
            case Node::End:
                return Add({Op::End, 0, 0, 0});
            case Node::Concat:
                for (const NodePtr& child : n.children) {
                    if (!Emit(*child)) return false;
                }
                return true;
            case Node::Alt:
                return EmitAlternation(n, 0);
            case Node::Repeat:
                return EmitRepetition(n);
        }
        return false;
    }

private:
    bool Add(Instruction in) {
        program.push_back(in);
        return program.size() <= BoundedRegex::kMaxProgram;
    }

    // Split to the first choice or to the rest; the first choice jumps past the rest.
    bool EmitAlternation(const Node& n, size_t from) {
        if (from + 1 == n.children.size()) return Emit(*n.children[from]);
        // For "a|b" at the start of a program: 0 Split to 1 or 3, 1 Char a, 2 Jump to 4, 3 Char b,
        // and 4 is whatever comes next.
        const size_t split = program.size();
        if (!Add({Op::Split, 0, uint32_t(split + 1), 0}) || !Emit(*n.children[from])) return false;
        const size_t jump = program.size();
        if (!Add({Op::Jump, 0, 0, 0})) return false;
        program[split].y = uint32_t(program.size());
        if (!EmitAlternation(n, from + 1)) return false;
        program[jump].x = uint32_t(program.size());
        return true;
    }

    bool EmitRepetition(const Node& n) {
        const Node& body = *n.children[0];
        for (uint32_t k = 0; k < n.min; ++k) {
            if (!Emit(body)) return false;
        }
        if (n.max == kUnbounded) {
            // The loop follows the required copies. "a{2,}" gives 0 Char a, 1 Char a, 2 Split to 3
            // or 5, 3 Char a, 4 Jump to 2, and goes on at 5.
            const size_t split = program.size();
            if (!Add({Op::Split, 0, uint32_t(split + 1), 0}) || !Emit(body) ||
                !Add({Op::Jump, 0, uint32_t(split), 0})) {
                return false;
            }
            program[split].y = uint32_t(program.size());
            return true;
        }
        // Each optional copy may end the repetition.
        std::vector<size_t> splits;
        // "a{1,3}" gives 0 Char a, 1 Split to 2 or 5, 2 Char a, 3 Split to 4 or 5, 4 Char a. Both
        // splits leave to the same place, which is known only after the last copy.
        for (uint32_t k = n.min; k < n.max; ++k) {
            splits.push_back(program.size());
            if (!Add({Op::Split, 0, uint32_t(program.size() + 1), 0}) || !Emit(body)) return false;
        }
        for (const size_t s : splits) program[s].y = uint32_t(program.size());
        return true;
    }

    std::vector<Instruction>& program;
};

}  // namespace

// Starts from an empty state, so an object can be compiled again. The error text is written only
// on failure, and a failed call leaves the object without a program.
bool BoundedRegex::Compile(const std::string& pattern, bool matchCase, std::string& error) {
    program.clear();
    classes.clear();
    compiled = false;
    caseSensitive = matchCase;
    if (pattern.size() > kMaxPatternBytes) {
        error = "pattern too long (at most " + std::to_string(kMaxPatternBytes) + " bytes)";
        return false;
    }
    Parser parser(pattern, classes);
    NodePtr root = parser.ParseAll();
    if (!root) {
        error = parser.error;
        // The parser may have added classes before it met the error.
        classes.clear();
        return false;
    }
    Emitter emitter(program);
    // The closing Match step still has to fit, so a program that already fills the cap is refused
    // too.
    if (!emitter.Emit(*root) || program.size() >= kMaxProgram) {
        program.clear();
        classes.clear();
        error = "pattern too large (at most " + std::to_string(kMaxProgram) +
                " steps once repetitions are counted out)";
        return false;
    }
    program.push_back({Op::Match, 0, 0, 0});
    compiled = true;
    return true;
}

bool BoundedRegex::ClassMatches(const CharClass& set, char32_t c) const {
    auto inRanges = [&](char32_t x) {
        for (const ClassRange& r : set.ranges) {
            if (x >= r.low && x <= r.high) return true;
        }
        return false;
    };
    bool in = inRanges(c);
    // Negation is applied after both cases are tried. Ignoring case, "[^a]" must reject A: its
    // lower-case form is in the range, so in is true, equals negated, and the result is false.
    if (!in && !caseSensitive) in = inRanges(Lower(c)) || inRanges(Upper(c));
    return in != set.negated;
}

bool BoundedRegex::CharMatches(const Instruction& in, char32_t c) const {
    switch (in.op) {
        case Op::Char:
            return in.c == c || (!caseSensitive && Lower(in.c) == Lower(c));
        case Op::Any:
            // A dot takes a line break like any other character.
            return true;
        case Op::Class:
            return ClassMatches(classes[in.x], c);
        default:
            return false;
    }
}

bool BoundedRegex::Search(const std::string& text) const {
    if (!compiled) return false;
    const size_t n = program.size();
    std::vector<uint32_t> current;
    std::vector<uint32_t> next;
    // Holds the generation in which each step was last visited, so raising the generation clears
    // all marks at once. SIZE_MAX keeps the first generation, 0, from looking visited.
    std::vector<size_t> mark(n, SIZE_MAX);
    std::vector<uint32_t> stack;
    size_t generation = 0;
    // Follows the jumps, splits and assertions from pc; true when a thread reaches the match.
    auto addThread = [&](std::vector<uint32_t>& list, uint32_t start, size_t pos) {
        stack.assign(1, start);
        while (!stack.empty()) {
            const uint32_t pc = stack.back();
            stack.pop_back();
            // Keeps a step from being listed twice for one position, and ends loops that consume
            // nothing, such as the one in "(a*)*".
            if (mark[pc] == generation) continue;
            mark[pc] = generation;
            const Instruction& in = program[pc];
            switch (in.op) {
                case Op::Jump:
                    stack.push_back(in.x);
                    break;
                case Op::Split:
                    stack.push_back(in.y);
                    stack.push_back(in.x);
                    break;
                case Op::Begin:
                    // The anchors hold only at the ends of the whole text, not at line breaks
                    // inside it.
                    if (pos == 0) stack.push_back(pc + 1);
                    break;
                case Op::End:
                    if (pos == text.size()) stack.push_back(pc + 1);
                    break;
                case Op::Match:
                    return true;
                default:
                    // Char, Any and Class wait here for the next character. No other kind gets
                    // into a list, so Search never meets the default case of CharMatches.
                    list.push_back(pc);
            }
        }
        return false;
    };
    size_t pos = 0;
    while (true) {
        // A match may begin at every position.
        if (addThread(current, 0, pos)) return true;
        // Checked after the start attempt, so that "a*" or "^$" can still match an empty text.
        if (pos >= text.size()) return false;
        uint32_t bytes = 0;
        const char32_t c = NextChar(text, pos, bytes);
        pos += bytes;
        // Must rise before next is filled, or marks from the old position would suppress steps at
        // the new one. The start attempt at the top of the loop then shares this generation, since
        // it adds to the list for the same position.
        ++generation;
        next.clear();
        for (const uint32_t pc : current) {
            if (CharMatches(program[pc], c) && addThread(next, pc + 1, pos)) return true;
        }
        current.swap(next);
    }
}

bool CheckRegularExpression(const CQMString& pattern, CQMString& reason) {
    BoundedRegex regex;
    std::string error;
    const std::string whole(pattern.GetText(), pattern.GetLength());
    // The compiled program is discarded, as only its validity matters, and the case setting has no
    // effect on that. On success reason stays untouched.
    if (regex.Compile(whole, true, error)) return true;
    const uint32_t quoted = Utf8BytesForChars(pattern.GetText(), kQuotedChars);
    const std::string shown =
        quoted < whole.size() ? whole.substr(0, quoted) + "\"..." : whole + "\"";
    const std::string text = "The regular expression \"" + shown + " is not valid: " + error + ".";
    reason.SetFromUtf8Text(text.c_str());
    return false;
}
