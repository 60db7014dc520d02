/*
 * Copies the caller's arguments and status callback into the inherited create command. The parent
 * goes to m_Repository and the name to create to m_NewRepository, so the two must not be swapped.
 */
#include "api/c/CSCMAPIMkrepository.h"

#include "api/c/vlmx.h"

void CSCMAPIMkrepository::SetParameters(const VLMXContext& context, const CQMString& newRepository,
                                        const CQMString& branch, const CQMString& parentRepository,
                                        const CQMString& comment, uint32_t changelistId) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_NewRepository.Assign(newRepository);
    m_Branch.Assign(branch);
    m_Repository.Assign(parentRepository);
    m_Comment.Assign(comment);
    m_ChangelistId = changelistId;
}
