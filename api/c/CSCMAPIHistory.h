#pragma once
// The history command as the public interface runs it: filled straight from the C arguments,
// never from a command line; it keeps the answer's events that pass its filters instead of
// printing them, and expands nothing across branches.

#include <cstdint>
#include <memory>

#include "commands/CSCMCLIHistory.h"
#include "model/CSCMEvent.h"

struct VLMXContext;

class CSCMAPIHistory : public CSCMCLIHistory {
public:
    // The dates are local dates (invalid: not given); the version texts "scratch" and
    // "current" leave that end open. The long-comment flag is set, the user filter stays
    // "all", and the filters are active when a date is valid or a version text is given.
    void SetParameters(const VLMXContext& context, const CQMString& fileName, int32_t action,
                       const CQMString& branch, const CQMString& repository, uint8_t customFields,
                       uint8_t workflow, const COVDateTime& from, const COVDateTime& to,
                       const CQMString& versionFrom, const CQMString& versionTo);
    // Takes the answer's event list and drops the events the filters, the action code and
    // the custom-field and workflow flags rule out.
    void ShowResults(CSCMRequestHistoryResp* answer, CQMStringList& visited) override;

    int32_t m_ActionCode = 0;  // 0: every action, else only events of that type
    std::unique_ptr<CSCMEventList> m_Events;
    uint8_t m_FiltersActive = 0;
};
