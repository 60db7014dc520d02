/*
 * Splits and joins path texts by looking for separator characters, without touching the file
 * system. Each function builds its result in a separate string before it changes the output, so an
 * output that is also an input is still read correctly.
 */
#include "core/io/PathText.h"

#include <cstring>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

// Position just past the last separator, 0 when there is none.
uint32_t EndOfDirectory(const CQMString& path) {
    const char* text = path.GetText();
    for (uint32_t i = path.GetLength(); i > 0; --i)
        if (IsSeparator(text[i - 1])) return i;
    return 0;
}

char LastChar(const CQMString& s) {
    return s.IsEmpty() ? '\0' : s.GetText()[s.GetLength() - 1];
}

const char* SetOut(CQMString& out, const char* bytes, uint32_t n) {
    // The bytes may lie in out itself, so they are copied before out changes.
    CQMString part;
    part.SetFromUtf8(bytes, n);
    out.Assign(part);
    return out.GetText();
}

}  // namespace

const char* GetDirectoryPart(const CQMString& path, CQMString& out, char separator) {
    if (path.IsEmpty()) return SetOut(out, "", 0);
    uint32_t end = EndOfDirectory(path);
    // Without a separator the whole text counts as the directory, so "abc" with separator '/'
    // gives "abc/".
    if (end == 0) end = path.GetLength();
    CQMString part;
    part.SetFromUtf8(path.GetText(), end);
    const char last = LastChar(part);
    if (separator == 0) {
        // Only a slash or backslash is cut here: "a/b" gives "a" and "/" becomes empty, but "C:x"
        // gives "C:".
        if (last == '\\' || last == '/') part.SetFromUtf8(path.GetText(), end - 1);
    } else if (last != '\\' && last != '/') {
        part.AppendChar(separator);
    }
    out.Assign(part);
    return out.GetText();
}

const char* GetFileNamePart(const CQMString& path, CQMString& out) {
    const uint32_t start = EndOfDirectory(path);
    return SetOut(out, path.GetText() + start, path.GetLength() - start);
}

const char* GetFirstPathComponent(const CQMString& path, CQMString& out) {
    const char* text = path.GetText();
    uint32_t start = 0;
    while (text[start] == '\\' || text[start] == '/') ++start;
    // Only a forward slash ends the component, so "//a\b/c" gives "a\b".
    const char* slash = std::strchr(text + start, '/');
    const uint32_t end = slash ? static_cast<uint32_t>(slash - text) : path.GetLength();
    return SetOut(out, text + start, end - start);
}

const char* JoinPathParts(const CQMString& first, const CQMString& second, CQMString& out,
                          char separator) {
    CQMString joined(first);
    if (!joined.IsEmpty()) {
        char joining = separator == 0 ? '\\' : separator;
        // An explicit '\' joins "a/b" and "c" as "a/b/c", while separator 0 gives "a/b\c".
        if (joining == '\\' && separator != 0 && std::strchr(first.GetText(), '/')) joining = '/';
        if (LastChar(joined) != joining) joined.AppendChar(joining);
    }
    joined.AppendString(&second);
    out.Assign(joined);
    return out.GetText();
}

void EnsureTrailingBackslash(CQMString& path) {
    if (LastChar(path) != '\\') path.AppendChar('\\');
}
