/*
 * Tests names and paths before they become local files or parts of a hidden-file line, and splits,
 * joins and displays local paths. The functions share no state and report through their return
 * values, so a caller has to run the fitting check before it uses JoinLocal, which checks nothing.
 */
#include "commands/workdir/LocalNames.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "commands/workdir/HiddenFileFormat.h"
#include "commands/workdir/PathResolution.h"
#include "core/io/LocalFileSystem.h"
#include "core/text/TextEncoding.h"

bool IsSingleLocalComponent(const CQMString& name) {
    const char* text = name.GetText();
    const uint32_t n = name.GetLength();
    // The hidden file's own name is refused as "." and ".." are: a file of that name would be
    // written over the record of the directory.
    if (n == 0 || name == "." || name == ".." || name == kHiddenFileName) return false;
    // Going by length rather than to the first NUL lets the loop find a NUL inside the name.
    for (uint32_t k = 0; k < n; ++k) {
        const char c = text[k];
        if (c == '/' || c == '\\' || c == '\0' || c == '\r' || c == '\n') return false;
    }
    return true;
}

bool IsWriteProtected(const CQMString& path) {
    struct stat record {};
    // 0222 covers the write bits of owner, group and others: mode 0444 answers true, 0644 false. A
    // failed GetPathStat answers false too.
    return GetPathStat(path, 'f', &record) && (record.st_mode & 0222) == 0;
}

bool IsHiddenFileText(const CQMString& text) {
    const char* bytes = text.GetText();
    for (uint32_t k = 0; k < text.GetLength(); ++k) {
        const char c = bytes[k];
        if (c == ';' || c == '\0' || c == '\r' || c == '\n') return false;
    }
    return true;
}

bool IsUsableWorkingDirectory(const CQMString& directory) {
    // An empty directory fails at the first test, its first byte being the closing NUL.
    return directory.GetText()[0] == '/' && !HasParentComponent(directory) &&
           IsHiddenFileText(directory);
}

const char* LocalNameFault(const CQMString& name) {
    if (!IsValidUtf8(name.GetText(), name.GetLength())) return "Its name is not UTF-8 text.";
    if (std::strpbrk(name.GetText(), "\r\n")) return "Its name holds a line break.";
    return nullptr;
}

CQMString ShownLocalPath(const CQMString& path) {
    const char* text = path.GetText();
    const uint32_t n = path.GetLength();
    CQMString shown;
    for (uint32_t k = 0; k < n;) {
        char32_t cp = 0;
        // A sequence that decodes is copied whole; otherwise one byte is escaped and decoding
        // starts again at the next, so a stray byte does not swallow the text behind it.
        const int32_t used = DecodeUtf8Sequence(text + k, n - k, &cp);
        if (used > 0 && text[k] != '\r' && text[k] != '\n') {
            shown.AppendUtf8Bytes(text + k, used);
            k += uint32_t(used);
            continue;
        }
        char escaped[8];
        if (text[k] == '\r' || text[k] == '\n') {
            std::snprintf(escaped, sizeof escaped, "\\%c", text[k] == '\r' ? 'r' : 'n');
        } else {
            // The cast to uint8_t matters where char is signed: byte FF would otherwise widen to
            // FFFFFFFF and overrun the two digits.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(uint8_t(text[k])));
        }
        shown.AppendUtf8(escaped);
        ++k;
    }
    return shown;
}

CQMString BareName(const CQMString& path) {
    const char* text = path.GetText();
    const char* slash = std::strrchr(text, '/');
    return CQMString(slash ? slash + 1 : text);
}

CQMString DirectoryPart(const CQMString& path) {
    CQMString out(path);
    if (!out.TruncateAt('/', true, false)) out.Clear();
    return out;
}

// An empty directory gives "/name", a path at the root, so callers that mean the current directory
// must pass "." instead.
CQMString JoinLocal(const CQMString& directory, const CQMString& name) {
    CQMString out(directory);
    const uint32_t n = out.GetLength();
    if (n == 0 || out.GetText()[n - 1] != '/') out.AppendChar('/');
    out.AppendString(&name);
    return out;
}
