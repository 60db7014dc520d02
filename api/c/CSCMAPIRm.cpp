/*
 * Hands the caller's arguments and status callback to the inherited remove command, without
 * checking them.
 */
#include "api/c/CSCMAPIRm.h"

#include "api/c/vlmx.h"

void CSCMAPIRm::SetParameters(const VLMXContext& context, const CQMString& item,
                              const CQMString& branch, const CQMString& repository,
                              const CQMString& comment, uint8_t force, uint8_t destroy,
                              uint32_t changelistId) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_Item.Assign(item);
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_Comment.Assign(comment);
    m_Force = force;
    m_Destroy = destroy;
    m_ChangelistId = changelistId;
    // Set whatever m_Destroy holds, so the caller has to settle any doubt before making the call.
    m_NoConfirm = 1;
}
