#pragma once
// The promote and rebase commands as the public interface runs them: filled straight from the
// C arguments, and keeping the server's per-entry results as lines of text instead of the
// table. Each notes whether every entry completed: a promote entry completes with status 0 or
// 2, a rebase entry with 1 or 2, and a broken share (action 21) when its warnings are ignored.
// An entry without a status or an action from the server never completes and reads "unknown".

#include <cstdint>

#include "commands/CSCMCLIPromotefile.h"
#include "commands/CSCMCLIRebase.h"
#include "commands/CSCMCLIRebasefile.h"

// What every promote and rebase function gives its command.
struct MergeParameters {
    CQMString branch;  // the child branch: the context's
    CQMString item;    // the file commands' one item ("/" for the repository itself)
    CQMString repository;
    CQMString comment;
    CQMString label;           // promote: the label applied in the parent; rebase: the one searched
    CQMString labelToApply;    // rebase only
    CQMString snapshotBranch;  // rebase only
    COVDateTime timestamp;     // rebase only; not valid: none
    bool recursive = false;
    bool skipServerAutoMerge = false;
    bool ignoreBrokenShareWarnings = false;
};

// The lines of the results, appended to the output text: "name: status   action" per entry
// of the first list. False when an entry did not complete.
bool KeepMergeResults(CQMString& output, const CSCMFileList* items, const LArray* statuses,
                      const LArray* actions, bool promote, bool preview,
                      bool ignoreBrokenShareWarnings);

// Slot 11 of every promote and rebase adapter: the result lines kept, the completion noted.
template <class Command>
class MergeAdapter : public Command {
public:
    void ShowPromoteRebaseResults(const CSCMFileList* items, const CSCMFileList*,
                                  const LArray* statuses, const LArray* actions, bool promote,
                                  bool preview) override {
        if (!KeepMergeResults(this->outputText, items, statuses, actions, promote, preview,
                              this->m_IgnoreBrokenShareWarnings != 0)) {
            m_Completed = 0;
        }
    }
    uint8_t m_Completed = 1;
};

class CSCMAPIPromotefile : public MergeAdapter<CSCMCLIPromotefile> {
public:
    void SetParameters(const MergeParameters& parameters);
};

class CSCMAPIRebase : public MergeAdapter<CSCMCLIRebase> {
public:
    void SetParameters(const MergeParameters& parameters);
};

class CSCMAPIRebasefile : public MergeAdapter<CSCMCLIRebasefile> {
public:
    void SetParameters(const MergeParameters& parameters);
};
