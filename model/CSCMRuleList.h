#pragma once
// The list of filter rules: the one form in which named filters, reports, triggers and the
// filtered file listing carry their conditions. On the wire: an i32 count (-1 for no list),
// then each rule with its type code first, so that the reader rebuilds the right class.

#include <cstdint>
#include <memory>

#include "core/containers/LComparator.h"
#include "model/CSCMRule.h"
#include "model/WireForms.h"

class CSCMRuleList : public OwningList<CSCMRule, LList> {
public:
    // u32 count, then every rule's own Write in list order.
    bool Write(CQMReqBuffer& buffer) const;
    // The same for a list that may be absent: -1 for none.
    static bool WriteList(CQMReqBuffer& buffer, const CSCMRuleList* list);
    // Appends the rules read behind those the list holds. False for the count -1 (the list
    // unchanged) and at a type code no rule class has: the rules before it stay and the rest
    // of the body is left unread (the cursor goes to its end) and the error text, when given,
    // names the code.
    bool Read(CQMReqBuffer& buffer, CQMString* error = nullptr);
    // New rule objects equal in every wire field, by a write/read round trip.
    std::unique_ptr<CSCMRuleList> Clone() const;

    CSCMRule* RuleAt(uint32_t position) const { return Entry(position); }
};

// Orders rule slots ascending by the sort group GetOrderGroup stored; missing rules are equal
// to anything.
class CSCMRuleListComparator : public LComparator {
public:
    int32_t Compare(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const override;
};
