/*
 * Keeps the extension table sorted while it is filled from the wire, and writes it out in list
 * order. Read passes its entries through Add, where AddSorted takes them over.
 */
#include "model/CFileExtensionToFileTypeList.h"

#include "core/containers/FieldComparisons.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {
// An empty extension and the code.
constexpr uint32_t kMinEntryBytes = 8;
}  // namespace

void WriteFileExtensionToFileType(CQMReqBuffer& buffer, const CFileExtensionToFileType& entry) {
    buffer.WriteReqString(entry.extension);
    buffer.WriteReqU32(entry.fileType);
}

void CFileExtensionToFileTypeList::Add(std::unique_ptr<CFileExtensionToFileType> entry) {
    if (entry) AddSorted(reinterpret_cast<uintptr_t>(entry.release()));
}

void CFileExtensionToFileTypeList::Write(CQMReqBuffer& buffer) const {
    // Null entries are skipped below, so the count has to leave them out too, or a reader would
    // expect more entries than follow.
    buffer.WriteReqU32(CountPresent());
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const CFileExtensionToFileType* e = Entry(i)) WriteFileExtensionToFileType(buffer, *e);
    }
}

void CFileExtensionToFileTypeList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    const ListCount n = ReadListCount(buffer, kMinEntryBytes);
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto entry = std::make_unique<CFileExtensionToFileType>();
        ReadReqString(buffer, entry->extension);
        ReadReqU32(buffer, entry->fileType);
        // Added only once its fields are read, since Compare needs the extension to find the
        // place.
        Add(std::move(entry));
    }
}

int32_t CFileExtensionToFileTypeList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CFileExtensionToFileType*>(a);
    const auto* y = reinterpret_cast<const CFileExtensionToFileType*>(b);
    if (!x || !y) return 0;
    return CompareUtf8NoCase(x->extension.GetText(), y->extension.GetText());
}
