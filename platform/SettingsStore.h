#pragma once
// The per-user settings store: the client's settings, under registry-style key paths, in one
// text file (or only in memory, for tests). Keys are backslash paths below one of
// two roots, each key holds typed named values; key paths and value names compare without
// regard to ASCII case, as registry names do.
//
// The file (default $XDG_CONFIG_HOME/vlmx/settings or ~/.config/vlmx/settings, or the path in
// $VLMX_CONFIG) is line-based and meant to be readable:
//
//     # comment
//     [user] Software\Orvanta Software\Velmarin SCM\SCM Client
//     "FileComparisonMethod" = dword 2
//     "ProxySpecificName" = string "proxy.example.com"
//     "ProxyCompressFiles" = binary 01
//     "Odd" = type 7 6100620000
//
// Every change rewrites the file atomically; lines of values nobody changed, comments and lines
// the reader does not understand are written back exactly as they were read. A missing file
// is an empty store. One thread at a time, like the rest of the library.

#include <cstdint>
#include <string>
#include <vector>

enum class SettingsRoot : uint8_t { CurrentUser, LocalMachine };

// Value types keep the registry's type numbers.
enum : uint32_t {
    kSettingsString = 1,  // UTF-8 text (no terminator in data)
    kSettingsBinary = 3,  // raw bytes
    kSettingsDword = 4,   // four bytes, little-endian
};

struct SettingsValue {
    std::string name;
    uint32_t type = kSettingsString;
    std::string data;

    static SettingsValue String(std::string name, std::string text);
    static SettingsValue Dword(std::string name, uint32_t number);
    static SettingsValue Binary(std::string name, std::string bytes);
    // The number of a dword value (0 when its data is short).
    uint32_t DwordValue() const;
};

class SettingsStore {
public:
    // A store held in memory only.
    SettingsStore();
    // A store backed by the text file at path.
    explicit SettingsStore(std::string path);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $VLMX_CONFIG when set, else the per-user configuration folder's vlmx/settings.
    static std::string DefaultPath();
    // The store callers use: the one set by SetCurrent, else the file at DefaultPath (looked up
    // again on every operation, so a changed environment takes effect).
    static SettingsStore& Current();
    // Replaces the store Current gives (null: back to the file); returns the one it replaced.
    static SettingsStore* SetCurrent(SettingsStore* store);

    // A key exists when it was created or when a key below it exists; the empty path is the
    // root itself and always exists.
    bool KeyExists(SettingsRoot root, const std::string& path);
    // Creates the key (its parents exist through it). False for a path holding CR, LF or NUL,
    // or when the file cannot be written.
    bool CreateKey(SettingsRoot root, const std::string& path);
    // The key's values in stored order; false when the key does not exist.
    bool ListValues(SettingsRoot root, const std::string& path, std::vector<SettingsValue>& out);
    // False when the key or the value does not exist.
    bool QueryValue(SettingsRoot root, const std::string& path, const std::string& name,
                    SettingsValue& out);
    // Sets or replaces a value of an existing key (false when the key does not exist).
    bool SetValue(SettingsRoot root, const std::string& path, const SettingsValue& value);
    // False when the key or the value does not exist.
    bool DeleteValue(SettingsRoot root, const std::string& path, const std::string& name);
    // Deletes the key path\subKey with everything below it; false when it does not exist.
    bool DeleteKey(SettingsRoot root, const std::string& path, const std::string& subKey);

    // While set, every change fails (lets tests reach the callers' failure texts).
    void SetReadOnly(bool on) { this->readOnly = on; }
    // The reason of the last failed change that was not simply a missing key or value.
    const std::string& GetErrorText() const { return errorText; }
    // The file behind the store; empty for a store in memory.
    std::string FilePath() const;

private:
    struct Line {
        std::string raw;       // the text as read; empty once the value changed
        bool isValue = false;  // else a comment or a line we do not understand
        SettingsValue value;
    };
    struct Section {
        SettingsRoot root = SettingsRoot::CurrentUser;
        std::string path;
        std::string rawHeader;  // empty for a key made here
        std::vector<Line> lines;
    };

    bool Refresh();
    bool Commit();
    Section* FindSection(SettingsRoot root, const std::string& path);
    Line* FindValue(Section& section, const std::string& name);
    bool CanChange();
    void Parse(const std::string& text);
    std::string Serialize() const;

    enum class Backing : uint8_t { Memory, File, DefaultFile };
    explicit SettingsStore(Backing backing);
    Backing backing;
    std::string path;
    bool readOnly = false;
    std::string errorText;
    std::vector<std::string> prologue;  // lines before the first key
    std::vector<Section> sections;
};
