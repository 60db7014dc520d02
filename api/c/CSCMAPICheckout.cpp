#include "api/c/CSCMAPICheckout.h"

#include "api/c/vlmx.h"

void CSCMAPICheckout::SetParameters(const VLMXContext& context, const CQMString& fileName,
                                    const CQMString& branch, const CQMString& repository,
                                    const CQMString& localDirectory, const CQMString& comment,
                                    uint8_t exclusive, uint32_t timestampType, uint32_t version,
                                    uint32_t changelistId) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_Items.AddString(fileName);
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_LocalDirectory.Assign(localDirectory);
    m_Comment.Assign(comment);
    m_Exclusive = exclusive;
    m_LocalFileTime = timestampType;
    if (version != 0) m_Version.SetUnsigned(version);
    m_ChangelistId = changelistId;
    // Nothing is asked through the interface: every file is fetched and replaces the local one.
    m_Force = 1;
    m_WritableFileAction = kReplace;
    m_Quiet = 0;
    m_Recursive = 0;
}
