/*
 * Keeps typed settings in a text file of "[user] " and "[machine] " sections, or in memory alone.
 * Refresh replaces the sections in memory with what Parse reads from the file, FindSection and
 * FindValue then look entries up without regard to ASCII case, and a change ends in Commit, which
 * writes the Serialize text to a temporary file and renames it into place. Parse keeps the raw
 * text beside each parsed value, so Serialize can put untouched entries back in their own
 * spelling. Pointers to sections and lines last only until the next Refresh or insertion.
 */
#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// The trailing blank belongs to the header: Parse takes everything after it as the key path, and
// Serialize puts the path directly behind it.
constexpr const char* kUserHeader = "[user] ";
constexpr const char* kMachineHeader = "[machine] ";

// Folds A to Z only, whatever the locale; bytes outside ASCII must match exactly.
char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

// True when path lies at or below key.
bool AtOrBelow(const std::string& path, const std::string& key) {
    // The empty key is the root of a tree, so every path lies below it.
    if (key.empty()) return true;
    if (path.size() < key.size()) return false;
    if (!SameName(path.substr(0, key.size()), key)) return false;
    // The prefix must end at a separator: "ab\c" lies below "ab", while "abc" does not, since its
    // third character is no backslash.
    return path.size() == key.size() || path[key.size()] == '\\';
}

std::string JoinKey(const std::string& path, const std::string& sub) {
    return path.empty() ? sub : path + "\\" + sub;
}

const char kHex[] = "0123456789abcdef";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Escapes quotes, backslashes and control characters, so that a value stays on one line and
// Unquote gets the same bytes back. Byte 0x07 becomes \x07; bytes from 0x80 up pass unchanged.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that the shift and the comparison with 0x20 also work for bytes above 0x7F.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Reads a quoted text at pos; pos moves past the closing quote.
bool Unquote(const std::string& line, size_t& pos, std::string& out) {
    // On false, pos and out may already have changed, so a caller must not use them.
    if (pos >= line.size() || line[pos] != '"') return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size()) return false;
        switch (line[pos]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // Both hex digits must be on the line before they are read.
                if (pos + 2 >= line.size()) return false;
                int hi = HexDigit(line[pos + 1]), lo = HexDigit(line[pos + 2]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>(hi * 16 + lo);
                // This leaves pos on the second digit; the loop's own step then moves past it.
                pos += 2;
                break;
            }
            default:
                // An unknown escape fails the whole text, which makes ParseValue reject the line.
                return false;
        }
    }
    return false;
}

std::string ToHex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// Takes digits of either case. Empty text gives empty bytes and succeeds, so a value without data
// can be read back.
bool FromHex(const std::string& text, std::string& out) {
    if (text.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

bool ParseDecimal(const std::string& text, uint32_t& out) {
    // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum; the check after the
    // loop then refuses 4294967296 and above.
    if (text.empty() || text.size() > 10) return false;
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    if (n > 0xFFFFFFFFu) return false;
    out = static_cast<uint32_t>(n);
    return true;
}

void SkipBlanks(const std::string& line, size_t& pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
}

// One value line: "name" = <type> <data>. False leaves the line to be kept as it is.
bool ParseValue(const std::string& line, SettingsValue& out) {
    // Reads from left to right with pos as the cursor: the quoted name, the equals sign, the type
    // word, then the rest of the line as data. On false, out may be partly filled, and Parse marks
    // the line as no value.
    size_t pos = 0;
    SkipBlanks(line, pos);
    if (!Unquote(line, pos, out.name)) return false;
    SkipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != '=') return false;
    ++pos;
    SkipBlanks(line, pos);
    size_t end = line.find_first_of(" \t", pos);
    std::string word = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? line.size() : end;
    SkipBlanks(line, pos);
    std::string rest = line.substr(pos);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    if (word == "string") {
        size_t at = 0;
        out.type = kSettingsString;
        // The closing quote must end the data; other text behind it makes the line invalid.
        return Unquote(rest, at, out.data) && at == rest.size();
    }
    if (word == "dword") {
        uint32_t n = 0;
        if (!ParseDecimal(rest, n)) return false;
        // Stored as four bytes, the same form a caller gets from SettingsValue::Dword.
        out = SettingsValue::Dword(out.name, n);
        return true;
    }
    if (word == "binary") {
        out.type = kSettingsBinary;
        return FromHex(rest, out.data);
    }
    // The general form holds a type number and optional hex data: "type 7 0aff" gives type 7 with
    // the bytes 0A FF, and "type 7" gives type 7 with no data.
    if (word == "type") {
        size_t gap = rest.find_first_of(" \t");
        std::string number = rest.substr(0, gap);
        std::string hex;
        if (gap != std::string::npos) {
            size_t at = gap;
            SkipBlanks(rest, at);
            hex = rest.substr(at);
        }
        return ParseDecimal(number, out.type) && FromHex(hex, out.data);
    }
    return false;
}

// Writes the forms ParseValue reads; a new type word must be added to both.
std::string FormatValue(const SettingsValue& v) {
    std::string line = Quote(v.name) + " = ";
    switch (v.type) {
        case kSettingsString:
            return line + "string " + Quote(v.data);
        case kSettingsDword:
            // A dword whose data is not four bytes long has no decimal form, so it falls through
            // to the "type" form, which keeps its exact bytes.
            if (v.data.size() == 4) return line + "dword " + std::to_string(v.DwordValue());
            break;
        case kSettingsBinary:
            return line + "binary " + ToHex(v.data);
        default:
            break;
    }
    std::string hex = ToHex(v.data);
    return line + "type " + std::to_string(v.type) + (hex.empty() ? "" : " " + hex);
}

bool ValidKeyPath(const std::string& path) {
    // Section headers hold the path unquoted, so a line break in it would split the header. The
    // length 3 is needed because the zero byte would otherwise end the character list.
    return path.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// HOME comes first, then the user's entry in the password database; empty when neither gives a
// folder.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    struct passwd pw;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && pw.pw_dir) {
        // The text lies in the local buffer, so it must be copied into the returned string here.
        return pw.pw_dir;
    }
    return "";
}

// Empty for a name without a slash, which MakeFolders accepts as nothing to make: "/a/b" gives
// "/a", and "/a" gives "/".
std::string ParentFolder(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes missing parents first by calling itself, ending at the first folder that exists, at "/" or
// at an empty name. New folders are open to the owner alone.
bool MakeFolders(const std::string& folder) {
    if (folder.empty() || folder == "/") return true;
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    if (!MakeFolders(ParentFolder(folder))) return false;
    // EEXIST covers another process making the folder between the stat and this call.
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// Reads errno, so it must run before another call can overwrite the failure being reported.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Not owned: whoever sets a store must keep it alive until it is replaced. Null selects the
// default file store in Current.
SettingsStore* currentStore = nullptr;

}  // namespace

SettingsValue SettingsValue::String(std::string name, std::string text) {
    return SettingsValue{std::move(name), kSettingsString, std::move(text)};
}

SettingsValue SettingsValue::Dword(std::string name, uint32_t number) {
    std::string data(4, '\0');
    // Lowest byte first on every machine: 1000 is 0x3E8 and is stored as E8 03 00 00.
    for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return SettingsValue{std::move(name), kSettingsDword, std::move(data)};
}

SettingsValue SettingsValue::Binary(std::string name, std::string bytes) {
    return SettingsValue{std::move(name), kSettingsBinary, std::move(bytes)};
}

uint32_t SettingsValue::DwordValue() const {
    // Data shorter than four bytes reads as 0; bytes after the fourth are ignored.
    if (data.size() < 4) return 0;
    uint32_t n = 0;
    // Goes from the highest byte down: E8 03 00 00 builds 0, 0, 3 and then 0x3E8, which is 1000.
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(data[i]);
    return n;
}

SettingsStore::SettingsStore() : backing(Backing::Memory) {}

SettingsStore::SettingsStore(std::string file) : backing(Backing::File), path(std::move(file)) {}

SettingsStore::SettingsStore(Backing kind) : backing(kind) {}

// VLMX_CONFIG names the file itself, while the other two sources name a folder that the fixed
// ending is added to. Empty means that no place was found.
std::string SettingsStore::DefaultPath() {
    const char* config = std::getenv("VLMX_CONFIG");
    if (config && *config) return config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/vlmx/settings";
    std::string home = HomeFolder();
    if (home.empty()) return "";
    return home + "/.config/vlmx/settings";
}

SettingsStore& SettingsStore::Current() {
    if (currentStore) return *currentStore;
    static SettingsStore fileStore{Backing::DefaultFile};
    return fileStore;
}

// Returns the store that was set before, so that a caller can put it back; null goes back to the
// default file.
SettingsStore* SettingsStore::SetCurrent(SettingsStore* store) {
    SettingsStore* previous = currentStore;
    currentStore = store;
    return previous;
}

std::string SettingsStore::FilePath() const {
    switch (backing) {
        case Backing::Memory:
            return "";
        case Backing::File:
            return path;
        case Backing::DefaultFile:
            // Worked out anew at each call, so a changed environment takes effect at the next
            // Refresh or Commit.
            return DefaultPath();
    }
    return "";
}

bool SettingsStore::Refresh() {
    // A memory store has no other copy, so clearing it here would lose its content.
    if (backing == Backing::Memory) return true;
    prologue.clear();
    sections.clear();
    std::string file = FilePath();
    if (file.empty()) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // no file yet: an empty store
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.str());
    return true;
}

// Appends to prologue and sections, so Refresh must empty both first.
void SettingsStore::Parse(const std::string& text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string raw =
            text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        std::string line = raw;
        // Only the parsed copy loses the carriage return; raw keeps it, so a line written back
        // from raw has its old ending.
        if (!line.empty() && line.back() == '\r') line.pop_back();

        // A header must start in the first column: "[user] a\b" opens the section for path a\b in
        // the user tree.
        bool user = line.rfind(kUserHeader, 0) == 0;
        bool machine = line.rfind(kMachineHeader, 0) == 0;
        if (user || machine) {
            Section s;
            s.root = user ? SettingsRoot::CurrentUser : SettingsRoot::LocalMachine;
            s.path = line.substr(std::strlen(user ? kUserHeader : kMachineHeader));
            s.rawHeader = raw;
            sections.push_back(std::move(s));
            continue;
        }
        Line l;
        l.raw = raw;
        l.isValue = !sections.empty() && ParseValue(line, l.value);
        if (sections.empty()) {
            // Lines before the first header belong to no key and are kept as text only.
            prologue.push_back(raw);
        } else {
            sections.back().lines.push_back(std::move(l));
        }
    }
}

std::string SettingsStore::Serialize() const {
    std::string out;
    for (const std::string& raw : prologue) out += raw + "\n";
    for (const Section& s : sections) {
        // A section made by CreateKey or SetValue has no raw header, so its header is built from
        // root and path.
        if (!s.rawHeader.empty()) {
            out += s.rawHeader;
        } else {
            out += s.root == SettingsRoot::CurrentUser ? kUserHeader : kMachineHeader;
            out += s.path;
        }
        out += "\n";
        // SetValue empties raw, which makes a changed value be formatted from its new content.
        for (const Line& l : s.lines) out += (l.raw.empty() ? FormatValue(l.value) : l.raw) + "\n";
    }
    return out;
}

bool SettingsStore::Commit() {
    if (backing == Backing::Memory) return true;
    std::string file = FilePath();
    if (file.empty()) {
        errorText = "no settings file: neither VLMX_CONFIG nor a home folder is set";
        return false;
    }
    std::string folder = ParentFolder(file);
    if (!MakeFolders(folder)) {
        errorText = ErrnoText("cannot create folder", folder);
        return false;
    }
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    std::string temp = file + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        errorText = ErrnoText("cannot create", temp);
        return false;
    }
    // A replaced file keeps its mode; a new one stays private (mkstemp gives 0600).
    struct stat st;
    if (stat(file.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
    std::string text = Serialize();
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        // An interrupted write is tried again, and a short one goes on from done.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // The content must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    bool ok = done == text.size() && fsync(fd) == 0;
    if (!ok) errorText = ErrnoText("cannot write", temp);
    // Closing can report a late write error; the text of an earlier failure is kept.
    if (close(fd) != 0 && ok) {
        ok = false;
        errorText = ErrnoText("cannot write", temp);
    }
    if (ok && rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        errorText = ErrnoText("cannot replace", file);
    }
    if (!ok) unlink(temp.c_str());
    return ok;
}

SettingsStore::Section* SettingsStore::FindSection(SettingsRoot root, const std::string& key) {
    for (Section& s : sections) {
        if (s.root == root && SameName(s.path, key)) return &s;
    }
    return nullptr;
}

SettingsStore::Line* SettingsStore::FindValue(Section& section, const std::string& name) {
    for (Line& l : section.lines) {
        if (l.isValue && SameName(l.value.name, name)) return &l;
    }
    return nullptr;
}

// Changing calls ask this first, so a read-only store is refused before anything in memory is
// altered.
bool SettingsStore::CanChange() {
    if (!readOnly) return true;
    errorText = "the settings store is read-only";
    return false;
}

bool SettingsStore::KeyExists(SettingsRoot root, const std::string& key) {
    if (key.empty()) return true;
    Refresh();
    for (const Section& s : sections) {
        // A key also exists through its descendants: with only a section for a\b, the key a exists
        // too.
        if (s.root == root && AtOrBelow(s.path, key)) return true;
    }
    return false;
}

bool SettingsStore::CreateKey(SettingsRoot root, const std::string& key) {
    if (!ValidKeyPath(key)) {
        errorText = "a key path cannot hold a line break or a zero byte";
        return false;
    }
    if (!CanChange()) return false;
    Refresh();
    // An existing section counts as success and the file is not rewritten. A key known only
    // through its descendants does get a section here.
    if (FindSection(root, key)) return true;
    Section s;
    s.root = root;
    s.path = key;
    sections.push_back(std::move(s));
    return Commit();
}

bool SettingsStore::ListValues(SettingsRoot root, const std::string& key,
                               std::vector<SettingsValue>& out) {
    // Cleared first, so a missing key leaves an empty list, as does a key that has no section of
    // its own; only the latter returns true.
    out.clear();
    if (!KeyExists(root, key)) return false;
    for (Section& s : sections) {
        if (s.root != root || !SameName(s.path, key)) continue;
        for (const Line& l : s.lines) {
            if (l.isValue) out.push_back(l.value);
        }
    }
    return true;
}

bool SettingsStore::QueryValue(SettingsRoot root, const std::string& key, const std::string& name,
                               SettingsValue& out) {
    Refresh();
    Section* s = FindSection(root, key);
    Line* l = s ? FindValue(*s, name) : nullptr;
    // On false, out keeps what the caller had in it.
    if (!l) return false;
    out = l->value;
    return true;
}

bool SettingsStore::SetValue(SettingsRoot root, const std::string& key,
                             const SettingsValue& value) {
    if (!CanChange()) return false;
    if (!KeyExists(root, key)) return false;
    Section* s = FindSection(root, key);
    if (!s) {
        // The key exists through a key below it (or is the root): give it a section of its own.
        Section fresh;
        fresh.root = root;
        fresh.path = key;
        sections.push_back(std::move(fresh));
        // Taken after the insertion, which may move the sections in memory.
        s = &sections.back();
    }
    Line* l = FindValue(*s, value.name);
    if (!l) {
        s->lines.push_back(Line{});
        l = &s->lines.back();
        l->isValue = true;
    }
    // Replaces the name as well, so the caller's spelling wins over a stored one that differs in
    // case.
    l->value = value;
    // Without this, Serialize would write the old text of the line again.
    l->raw.clear();
    return Commit();
}

bool SettingsStore::DeleteValue(SettingsRoot root, const std::string& key,
                                const std::string& name) {
    if (!CanChange()) return false;
    Refresh();
    Section* s = FindSection(root, key);
    Line* l = s ? FindValue(*s, name) : nullptr;
    if (!l) return false;
    // The lines are contiguous, so the pointer's distance from the first one is the index to
    // erase.
    s->lines.erase(s->lines.begin() + (l - s->lines.data()));
    return Commit();
}

bool SettingsStore::DeleteKey(SettingsRoot root, const std::string& key,
                              const std::string& subKey) {
    if (!CanChange()) return false;
    // With key and subKey both empty the path would be the root, and the erase below would take
    // every section of that tree.
    if (subKey.empty()) return false;
    std::string victim = JoinKey(key, subKey);
    if (!KeyExists(root, victim)) return false;
    // Takes the key and its whole subtree within this root: deleting b under a removes a\b and
    // a\b\c but leaves a\bc.
    std::erase_if(sections,
                  [&](const Section& s) { return s.root == root && AtOrBelow(s.path, victim); });
    return Commit();
}
