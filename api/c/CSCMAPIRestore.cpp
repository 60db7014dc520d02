/*
 * Hands the caller's arguments and status callback to the inherited restore command. It only sets
 * fields and checks none of them, so empty texts pass through as they are.
 */
#include "api/c/CSCMAPIRestore.h"

#include "api/c/vlmx.h"

void CSCMAPIRestore::SetParameters(const VLMXContext& context, const CQMString& item,
                                   const CQMString& branch, const CQMString& repository,
                                   const CQMString& comment, uint8_t recursive) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_Item.Assign(item);
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_Comment.Assign(comment);
    m_Recursive = recursive;
}
