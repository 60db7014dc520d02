/*
 * Carries rollback results over the wire and orders them for display. A result puts three members
 * of its own in front of the file-list entry it derives from, and the list writes a count and then
 * the results. Sorting goes through Compare, which picks the columns and the direction and leaves
 * each single column to CompareRollbackColumn.
 */
#include "model/CRollbackFileResult.h"

#include "core/containers/FieldComparisons.h"
#include "core/protocol/CQMReqBuffer.h"

void CRollbackFileResult::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqI32(number);
    moment.Write(buffer);
    buffer.WriteReqString(text);
    CSCMFileListObj::Write(buffer);
}

void CRollbackFileResult::Read(CQMReqBuffer& buffer) {
    ReadReqI32(buffer, number);
    moment.Read(buffer);
    ReadReqString(buffer, text);
    CSCMFileListObj::Read(buffer);
}

void CRollbackFileResultList::Write(CQMReqBuffer& buffer) const {
    WriteObjectList<CRollbackFileResult>(*this, buffer);
}

void CRollbackFileResultList::Read(CQMReqBuffer& buffer) {
    ReadNewItems<CRollbackFileResult>(buffer, *this, CRollbackFileResult::kMinWireBytes, false);
}

int32_t CompareRollbackColumn(uint32_t column, const CRollbackFileResult& a,
                              const CRollbackFileResult& b) {
    switch (column) {
        case CRollbackFileResultList::kColumnNumber:
            return CompareInt32(a.number, b.number);
        case CRollbackFileResultList::kColumnMoment:
            return CompareDateTimeFields(&a.moment, &b.moment, true);
        case CRollbackFileResultList::kColumnName:
            return CompareUtf8NoCase(a.name.GetText(), b.name.GetText());
        case CRollbackFileResultList::kColumnPath:
            return CompareUtf8NoCase(a.repositoryPath.GetText(), b.repositoryPath.GetText());
        default:
            // An unknown column counts as a tie, which lets the caller go on to its next
            // criterion.
            return 0;
    }
}

int32_t CRollbackFileResultList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CRollbackFileResult*>(a);
    const auto* y = reinterpret_cast<const CRollbackFileResult*>(b);
    if (!x || !y) return 0;
    // The path decides first, ascending whatever the direction.
    if (int32_t r = CompareRollbackColumn(kColumnPath, *x, *y)) return r;
    int32_t r = 0;
    // The cast turns a negative column into a large one, so -1 becomes 65535, fails the range test
    // below and leaves the decision to the secondary column.
    const auto primary = static_cast<uint16_t>(primaryColumn);
    if (x->IsFile() != y->IsFile()) {
        r = x->IsFile() ? 1 : -1;
    } else {
        if (primary <= kColumnPath) r = CompareRollbackColumn(primary, *x, *y);
        if (r == 0) {
            if (secondaryColumn == kNoSecondaryColumn) {
                // With no secondary column the name breaks the tie, unless it was the primary
                // column and has already compared equal.
                if (primary != kColumnName) r = CompareRollbackColumn(kColumnName, *x, *y);
            } else if (secondaryColumn <= kColumnPath) {
                r = CompareRollbackColumn(secondaryColumn, *x, *y);
            }
        }
    }
    // Only results whose paths tie get here, so a descending direction never reverses the path
    // order.
    return direction == 2 ? -r : r;
}
