#pragma once
// The labels of a mainline for the public interface: a command of its own (no command line)
// that asks for the mainline's label list and keeps the labels that pass the caller's owner,
// hidden and global filters.

#include <cstdint>
#include <memory>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMString.h"
#include "model/CSCMEnhancedLabel.h"

class CSCMAPILsLabel : public CSCMCLICommand {
public:
    // This command has no command line.
    bool ParseArgs(CQMStringList& arguments) override;
    // Sends the label list request; the kept list holds the labels of every filter's choice.
    // A failure leaves "Error getting labels " and the server's text.
    bool Execute() override;

    uint8_t m_ShowHidden = 0;
    // Only labels of the whole mainline: no branch id and a branch name that begins with
    // "Global for mainline".
    uint8_t m_GlobalOnly = 0;
    CQMString m_Mainline;
    // Not empty: only this owner's labels (compared exactly).
    CQMString m_Owner;
    // The labels kept; null until an answer brought a list.
    std::unique_ptr<CSCMEnhancedLabelList> m_Labels;
};
