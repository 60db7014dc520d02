#include "api/c/CSCMAPICheckin.h"

#include "api/c/vlmx.h"

void CSCMAPICheckin::SetParameters(const VLMXContext& context, const CQMString& item,
                                   const CQMString& branch, const CQMString& repository,
                                   const CQMString& localDirectory, const CQMString& comment,
                                   uint8_t forceWithoutMerge, uint8_t keepCheckedOut,
                                   uint8_t updateVersionIfNoChanges, const CQMString& label,
                                   uint32_t changelistId) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_Items.AddString(item);
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_LocalDirectory.Assign(localDirectory);
    m_Comment.Assign(comment);
    m_ForceWithoutMerge = forceWithoutMerge;
    m_AskMergeQuestion = 0;
    m_KeepCheckedOut = keepCheckedOut;
    updateVersionFlag = updateVersionIfNoChanges;
    m_Label.Assign(label);
    m_ChangelistId = changelistId;
    m_OverwriteLabel = 1;
    m_Recursive = 0;
    m_Quiet = 0;
    m_GetAfterCheckin = 0;
    m_MakeWritable = 0;
}
