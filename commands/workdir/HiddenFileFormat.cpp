/*
 * Turns the hidden file's bytes into lines and fields, and fields back into bytes. Reading goes
 * from HiddenFileLines, which splits the content and keeps the raw bytes, through GetText to
 * ReadHeaderValue for header lines and ParseEntryLine for file lines. A writer first runs the
 * Check functions on new values, then builds the whole content in one string with the Append
 * functions and hands it to ReplaceHiddenFile. The Append functions check nothing themselves. A
 * HiddenFileLock has to be taken before the read and kept until the replace is done, because
 * ReplaceHiddenFile takes no lock of its own.
 */
#include "commands/workdir/HiddenFileFormat.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>

#include "core/io/CQMFile.h"
#include "core/io/CQMMemFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/io/PathText.h"
#include "core/text/TextEncoding.h"

namespace {

constexpr char kLineWhiteSpace[] = " \t\r\n";

// The text between two byte positions of a line.
CQMString Field(const CQMString& line, uint32_t from, uint32_t to) {
    // An end before the start gives an empty text instead of a length that wraps round.
    CQMString out;
    out.SetFromUtf8(line.GetText() + from, to > from ? to - from : 0);
    return out;
}

bool HoldsAny(const CQMString& value, const char* bytes) {
    return std::strpbrk(value.GetText(), bytes) != nullptr;
}

// Reads the time field without signed overflow. Reading stops at the first byte that is not a
// digit, and a text without digits gives 0.
int64_t ReadSeconds(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // The bound guarantees that value * 10 + 9 still fits. Past it a negative count becomes
        // -1, the file's mark for no time, and a positive one the largest count there is.
        if (value > (INT64_MAX - 9) / 10) return negative ? -1 : INT64_MAX;
        value = value * 10 + (*text - '0');
    }
    return negative ? -value : value;
}

}  // namespace

CQMString HiddenFileLineText(const char* bytes, uint32_t n) {
    CQMString text;
    if (IsValidUtf8(bytes, n))
        text.SetFromUtf8(bytes, n);
    else
        text.SetFromLatin1(bytes, n);
    return text;
}

void HiddenFileLines::Load(const CQMString& path) {
    CQMMemFile file(&path);
    Split(reinterpret_cast<const char*>(file.Content()), file.GetSize());
}

// Each line keeps its "\n", so joining the lines gives the input back: "a\nb" becomes "a\n" and
// "b", and "a\n" is one line, not two. Earlier lines are dropped even when bytes is null.
void HiddenFileLines::Split(const char* bytes, uint32_t size, uint32_t limit) {
    lines.clear();
    // Load passes on whatever Content returns, and a null there ends as an empty list.
    if (!bytes) return;
    // The lines of a large directory's file are many: the list is made once at its size.
    if (limit == UINT32_MAX) lines.reserve(std::count(bytes, bytes + size, '\n') + 1);
    uint32_t start = 0;
    for (uint32_t i = 0; i < size && lines.size() < limit; ++i) {
        if (bytes[i] != '\n') continue;
        lines.emplace_back(bytes + start, i + 1 - start);
        start = i + 1;
    }
    // The last line may lack its line end; it is kept as it stands, and AppendRawLine completes it
    // when it is written again.
    if (start < size && lines.size() < limit) lines.emplace_back(bytes + start, size - start);
}

CQMString HiddenFileLines::GetText(uint32_t index) const {
    if (index >= lines.size()) return CQMString("");
    const std::string& raw = lines[index];
    return HiddenFileLineText(raw.data(), static_cast<uint32_t>(raw.size()));
}

bool HiddenFileLines::StartsWith(uint32_t index, const char* prefix) const {
    return index < lines.size() && lines[index].compare(0, std::strlen(prefix), prefix) == 0;
}

bool HiddenFileLines::IsOldFormat() const {
    return !StartsWith(2, kMainlineUuidLinePrefix);
}

uint32_t HiddenFileLines::GetHeaderCount() const {
    // A file of one line answers 1 and an empty one 0, so the count never passes the end of the
    // list.
    if (IsOldFormat()) return GetCount() < 2 ? GetCount() : 2;
    return StartsWith(3, kRepositoryIdLinePrefix) ? 4 : 3;
}

// The separators are searched from the end, because only the name may hold ";". In
// "a;b;12;3;100;x" the last four stand at 3, 6, 8 and 12, which gives the name "a;b", checksum 12,
// version "3", time 100 and spare "x". The entry is left untouched when the answer is false.
bool ParseEntryLine(const CQMString& line, HiddenFileEntry& entry) {
    const char* text = line.GetText();
    uint32_t end = line.GetLength();
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n')) --end;
    // The positions of the last four separators, the first of them in separators[0].
    uint32_t separators[4];
    uint32_t found = 0;
    // Found from right to left, the separators fill the array from index 3 down to 0 and so end up
    // in text order.
    for (uint32_t i = end; i > 0 && found < 4; --i) {
        if (text[i - 1] == ';') separators[3 - found++] = i - 1;
    }
    if (found < 4) return false;
    entry.name = Field(line, 0, separators[0]);
    entry.checksum = 0;
    // The loop ends at the next ";" at the latest. An empty field gives 0, and a number too large
    // for 32 bits wraps.
    for (uint32_t i = separators[0] + 1; text[i] >= '0' && text[i] <= '9'; ++i)
        entry.checksum = entry.checksum * 10u + static_cast<uint32_t>(text[i] - '0');
    entry.version = Field(line, separators[1] + 1, separators[2]);
    const CQMString seconds = Field(line, separators[2] + 1, separators[3]);
    entry.time.SetFromTimeT(ReadSeconds(seconds.GetText()));
    entry.spare = Field(line, separators[3] + 1, end);
    return true;
}

bool ReadHeaderValue(const CQMString& line, const char* prefix, CQMString& value) {
    value.Clear();
    const uint32_t n = static_cast<uint32_t>(std::strlen(prefix));
    if (std::strncmp(line.GetText(), prefix, n) != 0) return false;
    value = Field(line, n, line.GetLength());
    value.TrimLeftChars(kLineWhiteSpace);
    value.TrimRightChars(kLineWhiteSpace);
    return true;
}

// White space goes first, since a blank or line end outside the slashes would otherwise shield
// them from the second trim. The order also means that "/ proj" keeps its inner blank.
void NormalizeRepositoryValue(CQMString& repository) {
    repository.TrimLeftChars(kLineWhiteSpace);
    repository.TrimRightChars(kLineWhiteSpace);
    repository.TrimLeftChars("/\\");
    repository.TrimRightChars("/\\");
}

// The arithmetic is unsigned because its overflow is defined: "4294967297" gives 1. ReadSeconds,
// in contrast, stops at its limit.
uint32_t ReadWrappingDecimal(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<uint32_t>(*text - '0');
    return negative ? 0u - value : value;
}

int64_t HiddenFileSeconds(const COVDateTime& time) {
    // ToTimeT's own mark for "no time" is a count a later moment could have, so decide here.
    if (!time.IsValid() || time.GetValue() < COVBaseDateTime::kUnixEpoch ||
        time.GetValue() > COVBaseDateTime::kMaxValue)
        return -1;
    return time.ToTimeT();
}

void GetEntryName(const CQMString& pathOrName, CQMString& name) {
    uint32_t slash = 0;
    if (pathOrName.FindLastChar(kLocalSeparator, &slash))
        name = CQMString::MidFrom(pathOrName, static_cast<int32_t>(slash + 1));
    else
        name = pathOrName;
}

// A ";" is allowed here, unlike in CheckEntryField, because ParseEntryLine counts its separators
// from the end of the line.
bool CheckEntryName(const CQMString& name, CQMString& errorText) {
    if (!name.IsEmpty() && !(name == ".") && !(name == "..") && !HoldsAny(name, "\r\n"))
        return true;
    errorText.SetFromUtf8Text("The working-directory file cannot record the file name \"");
    errorText.AppendString(&name);
    errorText.AppendUtf8("\".");
    return false;
}

// A ";" in one of the later fields would shift the ones before it. Version "1;2" in
// "a;5;1;2;100;x" would be read back as name "a;5", checksum 1 and version "2".
bool CheckEntryField(const CQMString& value, const char* what, CQMString& errorText) {
    if (!HoldsAny(value, ";\r\n")) return true;
    errorText.Format(
        "The working-directory file cannot record a %s that holds \";\" or a line end.", what);
    return false;
}

// A ";" does no harm in a header line, whose value runs to the end of the line.
bool CheckHeaderValue(const CQMString& value, const char* what, CQMString& errorText) {
    if (!HoldsAny(value, "\r\n")) return true;
    errorText.Format("The working-directory file cannot record a %s that holds a line end.", what);
    return false;
}

void AppendHeaderLine(std::string& out, const char* prefix, const CQMString& value) {
    out.append(prefix);
    out.append(value.GetText(), value.GetLength());
    out.append("\r\n");
}

// Id 0xFFFFFFFF is written as "-1" in the signed form and as "4294967295" otherwise;
// ReadWrappingDecimal turns both into the same id.
void AppendIdLine(std::string& out, uint32_t id, bool signedForm) {
    CQMString number;
    if (signedForm)
        number.SetInt(static_cast<int32_t>(id));
    else
        number.SetUnsigned(id);
    AppendHeaderLine(out, kRepositoryIdLinePrefix, number);
}

void AppendEntryLine(std::string& out, const HiddenFileEntry& entry) {
    CQMString numbers;
    out.append(entry.name.GetText(), entry.name.GetLength());
    numbers.SetUnsigned(entry.checksum);
    out.append(";").append(numbers.GetText()).append(";");
    out.append(entry.version.GetText(), entry.version.GetLength());
    out.append(";").append(std::to_string(HiddenFileSeconds(entry.time))).append(";");
    out.append(entry.spare.GetText(), entry.spare.GetLength());
    out.append("\r\n");
}

void AppendRawLine(std::string& out, const std::string& raw) {
    out.append(raw);
    // The empty test must come first, as back() may not be called on an empty string.
    if (raw.empty() || raw.back() != '\n') out.append("\r\n");
}

void HiddenFilePathIn(const CQMString& directory, CQMString& path) {
    JoinPathParts(directory, CQMString(kHiddenFileName), path, kLocalSeparator);
}

bool ReplaceHiddenFile(const CQMString& path, const std::string& content, CQMString& errorText) {
    errorText.Clear();
    // The size is compared with Write's result as an int32_t further down, so larger content is
    // refused before anything is touched.
    if (content.size() > INT32_MAX) {
        errorText.SetFromUtf8Text("The working-directory file would be too large.");
        return false;
    }
    // The temporary file has to be in the target's own directory, because a rename cannot cross
    // file systems. "sub/x" gives "sub", "/x" gives "/" and a bare "x" gives ".".
    CQMString directory(".");
    uint32_t slash = 0;
    if (path.FindLastChar(kLocalSeparator, &slash))
        directory =
            slash == 0 ? CQMString("/") : CQMString::Left(path, static_cast<int32_t>(slash));

    // Opening for writing first proves that the file may be written (a read-only file stays
    // as it is) and gives a new file the mode an ordinary create gives, which the rename then
    // keeps (a temporary file is private to its owner). Only a path where nothing is, not even
    // a link, is created: a planted link never makes a file elsewhere.
    struct stat status {};
    const bool created = lstat(path.GetText(), &status) != 0;
    CQMFile target(&path);
    if (!(created ? target.Open(FileWrite | FileKeepContent) : target.OpenReadWrite())) {
        errorText.Format("Cannot write %s: %s", path.GetText(), target.GetErrorText());
        return false;
    }
    target.Close();
    CQMFile temporary;
    const auto count = static_cast<int32_t>(content.size());
    // Each step runs only when the one before it succeeded, so a short write or a failed Commit
    // keeps the rename from happening.
    bool written = temporary.CreateTempFile(directory) && temporary.Open(FileWrite) &&
                   temporary.Write(content.data(), static_cast<uint32_t>(count)) == count &&
                   temporary.Commit() == 0;
    temporary.Close();
    written = written && temporary.Rename(&path, true);
    if (!written) {
        errorText.Format("Cannot write %s: %s", path.GetText(),
                         temporary.HasErrorText() ? temporary.GetErrorText() : "the write failed");
        if (!temporary.GetPath().IsEmpty()) RemoveFilePath(temporary.GetPath());
        // The opening test above made an empty file where none was; without this a failed first
        // write would leave it behind as a hidden file with no lines.
        if (created) RemoveFilePath(path);
    }
    return written;
}

HiddenFileLock::~HiddenFileLock() {
    if (descriptor < 0) return;
    // Unlocked before the close: a process forked meanwhile holds a copy of the descriptor.
    flock(descriptor, LOCK_UN);
    close(descriptor);
}

// A true answer means that the caller may go on, not that a lock is held: it is also given when
// the directory cannot be opened or has no such locks. Use one call per object, since descriptor
// is set without regard to an earlier one.
bool HiddenFileLock::Take(const CQMString& directory, uint32_t waitMs, CQMString& errorText) {
    const char* path = directory.IsEmpty() ? "." : directory.GetText();
    // Close-on-exec keeps a program started meanwhile from inheriting the descriptor, and with it
    // the lock.
    descriptor = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that cannot be opened is not written either: the write says why.
    if (descriptor < 0) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        // flock has no time limit of its own, so the lock is tried without blocking and the wait
        // is done here, with pauses of 1, 2, 4, 8, 16 and then 20 ms. With waitMs 0 there is
        // exactly one try, unless a signal interrupts it.
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;  // no such locks here
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        // The last pause is cut to the time left, so that one more try falls at the deadline.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    close(descriptor);
    // Reset so that the destructor does not unlock and close a number that may by then belong to
    // another file.
    descriptor = -1;
    errorText.Format(
        "Cannot write the working-directory file in %s: another process kept the directory "
        "locked for %u ms.",
        path, waitMs);
    return false;
}
