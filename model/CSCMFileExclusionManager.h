#pragma once
// The server's two exclusion lists, which keep unwanted files out of the repository when the
// add command walks a local directory: file extensions and file names (or name patterns).
// On the wire the manager is two texts: "*.obj;*.exe" and "a.tmp;b*.log".

#include "core/text/COVComparisonString.h"

class CQMReqBuffer;
class CQMString;

class CSCMFileExclusionManager {
public:
    CSCMFileExclusionManager() = default;
    virtual ~CSCMFileExclusionManager() = default;
    CSCMFileExclusionManager(const CSCMFileExclusionManager&) = delete;
    CSCMFileExclusionManager& operator=(const CSCMFileExclusionManager&) = delete;

    // Reads the extension text and the file-name text and parses each; a text the parser
    // refuses leaves that list as it was.
    void Read(CQMReqBuffer& buffer);
    void Write(CQMReqBuffer& buffer) const;

    // One pattern per extension, without the leading "*.".
    COVComparisonStringList excludedExtensions;
    COVComparisonStringList excludedFileNames;
};

// Separators the option texts may use between entries.
inline constexpr const char* kExclusionSeparators = " :;,";
// The longest option text the server keeps, in characters.
inline constexpr uint32_t kMaxExclusionTextChars = 255;

// Replaces the extension list from a text such as "*.obj;*.exe"; false (list unchanged) for a
// text that fails the pattern check or is longer than 255 characters.
bool ParseExcludedExtensions(const CQMString& text, CSCMFileExclusionManager& manager);
// Replaces the file-name list from a text such as "a.txt;b*.log"; false (list unchanged) for
// a text with forbidden characters or longer than 255 characters, and false with the list
// emptied when an entry is "*" or "*.*".
bool ParseExcludedFileNames(const CQMString& text, CSCMFileExclusionManager& manager);
CQMString JoinExcludedExtensions(const CSCMFileExclusionManager& manager);
CQMString JoinExcludedFileNames(const CSCMFileExclusionManager& manager);

// Whether the name's extension (the text after its last ".", when no "/" or "\" follows that
// dot and the dot is not the name's first byte) matches a pattern of the extension list.
bool IsExcludedFileType(const CQMString& fileName, const CSCMFileExclusionManager& manager);
