#include "api/c/CSCMAPIAdd.h"

#include "api/c/vlmx.h"

void CSCMAPIAdd::SetParameters(const VLMXContext& context, const CQMStringList& items,
                               const CQMString& branch, const CQMString& comment,
                               const CQMString& repository, uint32_t changelistId,
                               uint32_t fileType, const CQMString& label, uint8_t recursive) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_Items.DeleteAll();
    for (uint32_t k = 1; k <= items.GetCount(); ++k) {
        if (const CQMString* item = items.StringAt(k)) m_Items.AddString(*item);
    }
    m_Branch.Assign(branch);
    m_Comment.Assign(comment);
    m_Repository.Assign(repository);
    m_ChangelistId = changelistId;
    m_FileType = fileType;
    m_Label.Assign(label);
    m_Recursive = recursive;
    m_Quiet = 0;
    m_GetAfterAdd = 0;
}
