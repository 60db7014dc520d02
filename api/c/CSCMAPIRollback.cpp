/*
 * Hands the caller's arguments to the inherited rollback command, whose confirmation the class
 * answers itself.
 */
#include "api/c/CSCMAPIRollback.h"

#include "api/c/vlmx.h"

void CSCMAPIRollback::SetParameters(const VLMXContext& context, const CQMString& file,
                                    const CQMString& branch, const CQMString& comment,
                                    const CQMString& repository, uint32_t version) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_File.Assign(file);
    m_Branch.Assign(branch);
    m_Comment.Assign(comment);
    m_Repository.Assign(repository);
    // The command holds its version as text, so 12 is stored as "12".
    m_Version.SetUnsigned(version);
}
