/*
 * Carries a list of filter rules of mixed classes over the wire, copies it and orders it by sort
 * group. Each rule starts with its type code, from which Read builds the right class before
 * filling it.
 */
#include "model/CSCMRuleList.h"

#include <cstring>

#include "core/containers/ListWireForms.h"

bool CSCMRuleList::Write(CQMReqBuffer& buffer) const {
    WriteObjectList<CSCMRule>(*this, buffer);
    return CountPresent() == GetCount();
}

bool CSCMRuleList::WriteList(CQMReqBuffer& buffer, const CSCMRuleList* list) {
    if (!list) {
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    return list->Write(buffer);
}

bool CSCMRuleList::Read(CQMReqBuffer& buffer, CQMString* error) {
    const ListCount n = ReadListCount(buffer, CSCMRule::kMinWireBytes);
    // Leaves error untouched, which lets a caller tell a missing list from an unknown rule type.
    if (n.absent) return false;
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        uint32_t type = 0;
        // Consumed here because the rule's own Read starts at the record header.
        ReadReqU32(buffer, type);
        std::unique_ptr<CSCMRule> rule = CreateRuleFromType(type);
        if (!rule) {
            // A rule of unknown class has no length to step over: nothing after it is read
            // from the wrong bytes.
            buffer.SetCursor(buffer.GetEnd());
            if (error) error->Format("unknown filter rule type %u", type);
            return false;
        }
        rule->Read(buffer);
        Append(std::move(rule));
    }
    return true;
}

std::unique_ptr<CSCMRuleList> CSCMRuleList::Clone() const {
    auto copy = std::make_unique<CSCMRuleList>();
    CopyObjectThroughBuffer(*this, *copy);
    return copy;
}

// The arguments point to list slots that hold rule pointers, hence the memcpy. Rules in one group
// compare equal, and one whose group was never stored counts as 0 and sorts first.
int32_t CSCMRuleListComparator::Compare(const void* a, const void* b, uint32_t, uint32_t) const {
    const CSCMRule* x = nullptr;
    const CSCMRule* y = nullptr;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    if (!x || !y) return 0;
    const uint32_t gx = x->GetStoredOrderGroup(), gy = y->GetStoredOrderGroup();
    return gx < gy ? -1 : gx > gy ? 1 : 0;
}
