/*
 * Sets the inherited history command's filters from the caller's arguments, then thins the
 * answer's event list down to the events that pass. SetParameters has to run first, since
 * ShowResults reads the action code, the two flags and m_FiltersActive. The surviving events stay
 * in m_Events, owned by this object.
 */
#include "api/c/CSCMAPIHistory.h"

#include "api/c/vlmx.h"
#include "messages/PropertyMessages.h"

void CSCMAPIHistory::SetParameters(const VLMXContext& context, const CQMString& fileName,
                                   int32_t action, const CQMString& branch,
                                   const CQMString& repository, uint8_t customFields,
                                   uint8_t workflow, const COVDateTime& from, const COVDateTime& to,
                                   const CQMString& versionFrom, const CQMString& versionTo) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_Item.Assign(fileName);
    m_ActionCode = action;
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_CustomFields = customFields;
    m_Workflow = workflow;
    m_FromDate = from;
    m_ToDate = to;
    m_VersionFrom.Assign(versionFrom);
    m_VersionTo.Assign(versionTo);
    m_LongComment = 1;
    m_UserGiven = 0;
    // Judged on the raw texts, so a versionFrom of "scratch" turns the filters on even though it
    // leaves that end open.
    m_FiltersActive =
        from.IsValid() || to.IsValid() || !versionFrom.IsEmpty() || !versionTo.IsEmpty();
}

void CSCMAPIHistory::ShowResults(CSCMRequestHistoryResp* answer, CQMStringList&) {
    if (!answer) return;
    m_Events = answer->events.Release();
    if (!m_Events) return;
    // Runs backwards so that a removal shifts only entries already checked: with 3 events,
    // dropping the second moves the third, which has had its turn.
    for (uint32_t k = m_Events->GetCount(); k >= 1; --k) {
        const CSCMEvent* event = m_Events->EventAt(k);
        if (!event) continue;
        // One reason is enough to drop an event. A custom field change that matches the action
        // code still goes when m_CustomFields is 0.
        const bool drop = (m_FiltersActive && !PassesFilters(nullptr, *event)) ||
                          (m_ActionCode != 0 && m_ActionCode != event->type) ||
                          (event->type == kEventCustomFieldChanged && !m_CustomFields) ||
                          (event->type == kEventStateChanged && !m_Workflow);
        if (!drop) continue;
        delete event;
        m_Events->Remove(1, k);
    }
}
