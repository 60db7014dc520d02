/*
 * Keeps field names sorted by field id and moves them through the request buffer. Default terms
 * and entries read both go through Add, which leaves the placing to Compare, so arrival order does
 * not matter.
 */
#include "model/CSCMFieldDisplayNameList.h"

#include "core/protocol/CQMReqBuffer.h"
#include "model/TermPlaceholders.h"

namespace {
// A field id and an empty name.
constexpr uint32_t kMinEntryBytes = 8;
}  // namespace

void CSCMFieldDisplayName::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, fieldId);
    ReadReqString(buffer, displayName);
}

void CSCMFieldDisplayName::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(fieldId);
    buffer.WriteReqString(displayName);
}

void CSCMFieldDisplayNameList::Add(std::unique_ptr<CSCMFieldDisplayName> entry) {
    // The list stores plain integers, so the pointer is released and cast; null is dropped.
    if (entry) AddSorted(reinterpret_cast<uintptr_t>(entry.release()));
}

void CSCMFieldDisplayNameList::AddDefaultTerms() {
    // Nothing is cleared first: a second call would leave each term in the list twice.
    for (const TermPlaceholder& term : kTermPlaceholders) {
        Add(std::make_unique<CSCMFieldDisplayName>(term.fieldId, term.defaultTerm));
    }
}

bool CSCMFieldDisplayNameList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    const ListCount n = ReadListCount(buffer, kMinEntryBytes);
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto entry = std::make_unique<CSCMFieldDisplayName>();
        entry->Read(buffer);
        Add(std::move(entry));
    }
    return true;
}

bool CSCMFieldDisplayNameList::Write(CQMReqBuffer& buffer) const {
    WriteObjectList<CSCMFieldDisplayName>(*this, buffer);
    return true;
}

int32_t CSCMFieldDisplayNameList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CSCMFieldDisplayName*>(a);
    const auto* y = reinterpret_cast<const CSCMFieldDisplayName*>(b);
    // Ids are compared, not subtracted, because unsigned 1 - 0xFFFFFFFF wraps to 2 and would sort
    // wrongly.
    if (!x || !y) return 0;
    return x->fieldId < y->fieldId ? -1 : x->fieldId > y->fieldId ? 1 : 0;
}
