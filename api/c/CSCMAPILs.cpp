/*
 * Fills the inherited ls command from the caller's arguments and keeps the file list that the
 * command would have written out. SetParameters comes before the run, and m_Kept has a value only
 * once ShowResults has been called.
 */
#include "api/c/CSCMAPILs.h"

#include "api/c/vlmx.h"
#include "messages/FileListMessages.h"

void CSCMAPILs::SetParameters(const VLMXContext& context, const CQMString& branch,
                              const CQMString& repository, const CQMString& item, uint8_t recursive,
                              uint8_t fileNameRegularExpression, const CQMString& checkoutUser,
                              const CQMString& labelExpression) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_Item.Assign(item);
    m_Recursive = recursive;
    m_FileNameRegularExpression = fileNameRegularExpression;
    m_CheckoutUser.Assign(checkoutUser);
    m_LabelExpression.Assign(labelExpression);
}

// The unnamed arguments are ignored and the list is kept whole. A second answer replaces the first
// list and frees it.
void CSCMAPILs::ShowResults(CSCMRequestGetFileListResp& answer, bool, const CQMString&, int32_t) {
    m_Kept = answer.fileList.Release();
}
