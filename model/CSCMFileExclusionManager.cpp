/*
 * Turns the two exclusion texts into pattern lists and back, and tests a file name against the
 * extension list. Each parser checks the whole text before it empties its list, then cuts it at
 * semicolons. Join rebuilds a text from the stored patterns. Read and Write carry the extension
 * text first and the file-name text second, so a change of order in one needs the same change in
 * the other.
 */
#include "model/CSCMFileExclusionManager.h"

#include <string_view>

#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMString.h"
#include "model/NameValidation.h"

namespace {

// The view borrows the string's bytes, so the string must outlive it unchanged.
std::string_view View(const CQMString& text) {
    return std::string_view(text.GetText(), text.GetLength());
}

CQMString FromView(std::string_view piece) {
    CQMString s;
    s.SetFromUtf8(piece.data(), static_cast<uint32_t>(piece.size()));
    return s;
}

CQMString Join(const COVComparisonStringList& list, std::string_view first,
               std::string_view between) {
    CQMString text;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        const COVComparisonString* entry = list.EntryAt(i);
        if (!entry) continue;
        // The parsers store no empty pattern, so an empty text means nothing has been joined yet:
        // "obj" and "exe" give "*.obj", then "*.obj;*.exe".
        const std::string_view lead = text.IsEmpty() ? first : between;
        text.AppendUtf8Bytes(lead.data(), static_cast<int32_t>(lead.size()));
        text += entry->GetPattern();
    }
    return text;
}

}  // namespace

void CSCMFileExclusionManager::Read(CQMReqBuffer& buffer) {
    CQMString text;
    ReadReqString(buffer, text);
    ParseExcludedExtensions(text, *this);
    // Read whatever the first parse returned, so that the buffer stays in step.
    ReadReqString(buffer, text);
    ParseExcludedFileNames(text, *this);
}

void CSCMFileExclusionManager::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(JoinExcludedExtensions(*this));
    buffer.WriteReqString(JoinExcludedFileNames(*this));
}

bool ParseExcludedExtensions(const CQMString& text, CSCMFileExclusionManager& manager) {
    if (!ValidateExtensionPatternList(text, kExclusionSeparators) ||
        text.GetCharCount() > kMaxExclusionTextChars)
        return false;
    COVComparisonStringList& list = manager.excludedExtensions;
    DeleteListItemsUnchecked<COVComparisonString>(list);
    // Only ";" ends an extension: "*.obj,*.exe" is the one pattern "obj,*.exe".
    const std::string_view s = View(text);
    size_t at = 0;
    // For "*.obj;*.exe" the first hit is at 0 and the piece runs from 2 to 5, "obj"; the search
    // resumes at 6 and yields "exe".
    while ((at = s.find("*.", at)) != std::string_view::npos) {
        const size_t start = at + 2;
        const size_t stop = s.find(';', start);
        const std::string_view extension =
            s.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
        if (!extension.empty()) list.Add(FromView(extension));
        if (stop == std::string_view::npos) break;
        at = stop + 1;
    }
    return true;
}

bool ParseExcludedFileNames(const CQMString& text, CSCMFileExclusionManager& manager) {
    if (!ValidateFileNameListChars(text, kExclusionSeparators) ||
        text.GetCharCount() > kMaxExclusionTextChars)
        return false;
    COVComparisonStringList& list = manager.excludedFileNames;
    DeleteListItemsUnchecked<COVComparisonString>(list);
    const std::string_view s = View(text);
    size_t start = 0;
    // With "a;" the start reaches 2, the size, and gives one empty piece, which is not added; the
    // next start, 3, ends the loop.
    while (start <= s.size()) {
        size_t stop = s.find(';', start);
        if (stop == std::string_view::npos) stop = s.size();
        const std::string_view piece = s.substr(start, stop - start);
        // Blanks stay: " b.txt" is a pattern of its own. Excluding everything is refused.
        if (piece == "*" || piece == "*.*") {
            // Earlier pieces are already in the list: for "a.txt;*" this drops a.txt too.
            DeleteListItemsUnchecked<COVComparisonString>(list);
            return false;
        }
        if (!piece.empty()) list.Add(FromView(piece));
        start = stop + 1;
    }
    return true;
}

CQMString JoinExcludedExtensions(const CSCMFileExclusionManager& manager) {
    return Join(manager.excludedExtensions, "*.", ";*.");
}

CQMString JoinExcludedFileNames(const CSCMFileExclusionManager& manager) {
    return Join(manager.excludedFileNames, "", ";");
}

bool IsExcludedFileType(const CQMString& fileName, const CSCMFileExclusionManager& manager) {
    const std::string_view name = View(fileName);
    if (name.empty() || manager.excludedExtensions.GetCount() == 0) return false;
    // The last "/", "\" or "." after the first byte decides; a leading dot is no extension.
    const size_t found = name.find_last_of("/\\.");
    // "src.d/make" stops at the slash and has no extension, while "a.tar.gz" is tested as "gz".
    if (found == std::string_view::npos || found == 0 || name[found] != '.') return false;
    // Matches gives 0 for a hit. For a name ending in a dot, found + 1 equals the size, which
    // substr accepts, and the extension is empty.
    return manager.excludedExtensions.Matches(FromView(name.substr(found + 1))) == 0;
}
