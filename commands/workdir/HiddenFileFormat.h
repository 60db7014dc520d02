#pragma once
// The byte form of the hidden working-directory file, which every client of the server reads
// and writes: lines ending in CR LF, UTF-8 text. Two header lines ("SCMBranch=",
// "SCMRepository="), in the current format two more ("SCMMainlineUUID=",
// "SCMBranchRepositoryID="), then one line per file: name;checksum;version;time;spare.
//
// HiddenFileLines keeps every line as the bytes that were read, so that a rewrite copies each
// line it does not change byte for byte, whatever its encoding, and never loses a line it
// cannot parse. The direct reader/writer (CSCMClientHiddenFile) and the cached copy
// (CSCMCachedClientHiddenFile) share these rules.

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/RepositoryId.h"

inline constexpr char kHiddenFileName[] = ".ZeDERUzedirAdiv";
inline constexpr char kBranchLinePrefix[] = "SCMBranch=";
inline constexpr char kRepositoryLinePrefix[] = "SCMRepository=";
inline constexpr char kMainlineUuidLinePrefix[] = "SCMMainlineUUID=";
inline constexpr char kRepositoryIdLinePrefix[] = "SCMBranchRepositoryID=";
// A line after the file lines, "SCMChangelistFile=<id>:<name>": this client recorded an add or
// a check-in of the file in that pending changelist. With no ";" it never counts as a file
// line, so every writer, of this system or another, copies it as it is.
inline constexpr char kChangelistFileLinePrefix[] = "SCMChangelistFile=";

// A line's bytes as text: UTF-8 when they are well-formed, else ISO-8859-1.
CQMString HiddenFileLineText(const char* bytes, uint32_t n);

// The whole file as lines (0-based here; the file's line n is lines[n - 1]).
class HiddenFileLines {
public:
    // Reads the whole file; a missing or unreadable file gives no lines.
    void Load(const CQMString& path);
    // The lines of bytes already read; with a limit, no more than that many.
    void Split(const char* bytes, uint32_t size, uint32_t limit = UINT32_MAX);

    uint32_t GetCount() const { return static_cast<uint32_t>(lines.size()); }
    // The bytes of a line, its line end included when it has one.
    const std::string& GetRaw(uint32_t index) const { return lines[index]; }
    // The line as text: UTF-8 when the bytes are well-formed, else ISO-8859-1; line end kept.
    CQMString GetText(uint32_t index) const;
    // Whether a line (index may be past the end) begins with the prefix, case included.
    bool StartsWith(uint32_t index, const char* prefix) const;

    // Header lines in front of the file lines: 2 in the old format (fewer when the file is
    // shorter); in the current format 4, or 3 when line 4 is not the id line (that line is
    // then a file line, so no writer may skip it as a header line).
    uint32_t GetHeaderCount() const;
    // Line 3 is missing or does not begin with "SCMMainlineUUID=".
    bool IsOldFormat() const;

    std::vector<std::string> lines;
};

// The fields of one file line.
struct HiddenFileEntry {
    CQMString name;
    uint32_t checksum = 0;
    CQMString version;
    COVDateTime time;  // unset for -1, a negative count or a count the calendar cannot hold
    CQMString spare;
};

// A file line that has at least four ";": the last four separate the five fields, so a name
// that holds ";" survives. False for a line with fewer (a line that does not count).
bool ParseEntryLine(const CQMString& line, HiddenFileEntry& entry);

// The value of a header line that begins with the prefix (case included): the rest, trimmed
// of blanks, tabs, CR and LF. False (value empty) when the line does not begin with it.
bool ReadHeaderValue(const CQMString& line, const char* prefix, CQMString& value);
// A repository value as the readers give it: white space trimmed, then "/" and "\" at both
// ends, so that "/proj/" and "proj" name the same repository.
void NormalizeRepositoryValue(CQMString& repository);
// Decimal text read as a number that wraps to 32 bits ("4294967295" and "-1" are both
// 0xFFFFFFFF); leading white space and a sign allowed, reading stops at the first other byte.
uint32_t ReadWrappingDecimal(const char* text);

// The time field: whole seconds since 1970, -1 for an earlier or unset moment.
int64_t HiddenFileSeconds(const COVDateTime& time);

// The bare name a path or name stands for in the file: the text after the last "/".
void GetEntryName(const CQMString& pathOrName, CQMString& name);
// Refusals of values the line layout cannot hold: a name that is empty, "." or "..", or holds
// CR or LF; a version or spare text with ";", CR or LF; a header value with CR or LF. Each
// answers true when the value can be written and otherwise sets the error text.
bool CheckEntryName(const CQMString& name, CQMString& errorText);
bool CheckEntryField(const CQMString& value, const char* what, CQMString& errorText);
bool CheckHeaderValue(const CQMString& value, const char* what, CQMString& errorText);

// Line writers; each appends one line with its CR LF.
void AppendHeaderLine(std::string& out, const char* prefix, const CQMString& value);
void AppendIdLine(std::string& out, uint32_t id, bool signedForm);
void AppendEntryLine(std::string& out, const HiddenFileEntry& entry);
// A line copied as it is; one that lacks its line end (the last line of a cut file) gets CR
// LF, so that a line appended after it stays a line of its own.
void AppendRawLine(std::string& out, const std::string& raw);

// The file in a directory: the directory, "/" unless it ends with one, and the name; the bare
// name for an empty directory (the current directory's file).
void HiddenFilePathIn(const CQMString& directory, CQMString& path);

// Replaces the file's whole content in one step: the content goes into a temporary file in the
// same directory, which is renamed onto the file, so a failure leaves the old content whole.
// A replaced file keeps its mode; a new file gets the mode an ordinary create gives.
bool ReplaceHiddenFile(const CQMString& path, const std::string& content, CQMString& errorText);

// How long a writer of the file waits for another process that is writing the same directory's
// file; a write takes milliseconds, so a lock held longer than this is a process that hangs.
inline constexpr uint32_t kHiddenFileLockWaitMs = 5000;

// An exclusive advisory lock (flock) on a working directory, held by a writer of its hidden file
// from the read of the file to the rename of the new content, so that a process that writes the
// file never drops what another one wrote in the meantime. The directory itself is locked: the
// rename puts a new file in place, and a lock on the old one would not hold the new one; a lock
// file would be one more name beside the working files, where the server may name any file. A
// file system that has no such locks is written without one. The lock ends with the object.
class HiddenFileLock {
public:
    HiddenFileLock() = default;
    ~HiddenFileLock();
    HiddenFileLock(const HiddenFileLock&) = delete;
    HiddenFileLock& operator=(const HiddenFileLock&) = delete;

    // The directory's lock (the current directory's for an empty text), waiting up to waitMs
    // for another process to let it go; false, with a text that names the directory, when it
    // did not.
    bool Take(const CQMString& directory, uint32_t waitMs, CQMString& errorText);

private:
    int descriptor = -1;
};
