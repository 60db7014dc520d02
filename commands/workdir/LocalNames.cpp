#include "commands/workdir/LocalNames.h"

#include <sys/stat.h>

#include <cstring>

#include "commands/workdir/HiddenFileFormat.h"
#include "commands/workdir/PathResolution.h"
#include "core/io/LocalFileSystem.h"

bool IsSingleLocalComponent(const CQMString& name) {
    const char* text = name.GetText();
    const uint32_t n = name.GetLength();
    // The hidden file's own name is refused as "." and ".." are: a file of that name would be
    // written over the record of the directory.
    if (n == 0 || name == "." || name == ".." || name == kHiddenFileName) return false;
    for (uint32_t k = 0; k < n; ++k) {
        const char c = text[k];
        if (c == '/' || c == '\\' || c == '\0' || c == '\r' || c == '\n') return false;
    }
    return true;
}

bool IsWriteProtected(const CQMString& path) {
    struct stat record {};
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
    return directory.GetText()[0] == '/' && !HasParentComponent(directory) &&
           IsHiddenFileText(directory);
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

CQMString JoinLocal(const CQMString& directory, const CQMString& name) {
    CQMString out(directory);
    const uint32_t n = out.GetLength();
    if (n == 0 || out.GetText()[n - 1] != '/') out.AppendChar('/');
    out.AppendString(&name);
    return out;
}
