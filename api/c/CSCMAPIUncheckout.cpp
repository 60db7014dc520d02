/*
 * Fills the inherited command's fields from the caller's values: one item, its branch and
 * repository, fixed options that suppress recursion and prompts, and the context's status callback
 * with its data.
 */
#include "api/c/CSCMAPIUncheckout.h"

#include "api/c/vlmx.h"

void CSCMAPIUncheckout::SetParameters(const VLMXContext& context, const CQMString& file,
                                      const CQMString& branch, const CQMString& repository) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_Items.AddString(file);
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_Recursive = 0;
    m_LocalFileMode = kLeave;
    m_Quiet = 0;
    m_NoPrompt = 1;
}
