#include "api/c/StructureArguments.h"

#include <cstring>
#include <string>

RepositorySplit SplitRepositoryPath(const CQMString& path) {
    RepositorySplit split;
    const std::string text = path.GetText();
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos) {
        split.prefix.Assign(path);
        split.parent.Assign(path);
        return split;
    }
    split.prefix.SetFromUtf8Text(text.substr(0, slash + 1).c_str());
    split.parent.SetFromUtf8Text(text.substr(0, slash).c_str());
    split.last.SetFromUtf8Text(text.substr(slash + 1).c_str());
    return split;
}

CQMString WithoutParentPrefix(const CQMString& newName, const RepositorySplit& split) {
    const char* text = newName.GetText();
    const size_t n = split.prefix.GetLength();
    if (split.last.IsEmpty() || n == 0 || std::strncmp(text, split.prefix.GetText(), n) != 0) {
        return newName;
    }
    return CQMString(text + n);
}
