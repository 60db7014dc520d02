#pragma once
// The exchange of a bundle of per-file requests that the check-out commands share: only the
// bundle carries the session id (its sub-requests keep 0xFFFFFFFF and belong to the bundle's
// session), progress messages are dropped, and a failed sub-answer is reported on the
// command.

#include <memory>

#include "commands/CSCMCLICommand.h"
#include "messages/BundleMessages.h"

// The answer, paired with the requests (a missing sub-answer becomes a failed one); null after
// the failure was reported on the command.
CQMRequestBundledRequestResponse* SendCommandBundle(CSCMCLICommand& command,
                                                    CSCMRequestBundledRequests& bundle,
                                                    std::unique_ptr<CQMRequestResponse>& reply);
// Reports a failed sub-answer (an error without a status still fails) and ends the line.
void ReportSubAnswerFailure(CSCMCLICommand& command, const CQMRequestResponse* sub,
                            const CQMString& repository, const CQMString& branch);
