/*
 * Fills the inherited rename command from the caller's arguments and settles in advance what it
 * would otherwise look up or ask.
 */
#include "api/c/CSCMAPIRename.h"

#include "api/c/vlmx.h"

void CSCMAPIRename::SetParameters(const VLMXContext& context, const CQMString& branch,
                                  const CQMString& repository, const CQMString& currentName,
                                  const CQMString& newName, const CQMString& comment,
                                  uint32_t changelistId) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_CurrentName.Assign(currentName);
    m_NewName.Assign(newName);
    m_Comment.Assign(comment);
    m_ChangelistId = changelistId;
    m_DefaultsFromHiddenFile = 0;
    // Set before the run, since the question comes up only after the server has refused.
    m_RetryAnswer = kNoRetry;
}
