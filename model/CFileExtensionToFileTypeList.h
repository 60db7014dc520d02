#pragma once
// The server's table from file extensions to the file type a new file of that extension gets.

#include <cstdint>

#include "core/text/CQMString.h"
#include "model/FileTypeNames.h"
#include "model/WireForms.h"

class CQMReqBuffer;

struct CFileExtensionToFileType {
    CQMString extension;  // without the leading "."
    uint32_t fileType = kFileTypeAutoDetect;
};

// Ordered by extension, ignoring case; equal extensions are all kept, in arrival order.
class CFileExtensionToFileTypeList : public OwningList<CFileExtensionToFileType> {
public:
    void Add(std::unique_ptr<CFileExtensionToFileType> entry);
    // u32 count, then per entry the extension and the u32 file type code.
    void Write(CQMReqBuffer& buffer) const;
    // Replaces the entries by those read, each put at its sorted place.
    void Read(CQMReqBuffer& buffer);

    int32_t Compare(uintptr_t a, uintptr_t b) const override;
};

void WriteFileExtensionToFileType(CQMReqBuffer& buffer, const CFileExtensionToFileType& entry);
