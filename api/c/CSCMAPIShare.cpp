/*
 * Fills the inherited share and break-share commands from the caller's arguments, with one helper
 * passing on the status callback for both. Each SetParameters appends to m_Items, so an object
 * used twice would carry the items of both calls.
 */
#include "api/c/CSCMAPIShare.h"

#include "api/c/vlmx.h"

namespace {

void TakeCallback(const VLMXContext& context, CommandCallerContext& callerContext) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
}

}  // namespace

void CSCMAPIShareFile::SetParameters(const VLMXContext& context, const CQMStringList& files,
                                     const CQMString& branch, const CQMString& sourceRepository,
                                     const CQMString& destinationRepository,
                                     const CQMString& comment, uint8_t recursive) {
    TakeCallback(context, callerContext);
    for (uint32_t k = 1; k <= files.GetCount(); ++k) {
        const CQMString* file = files.StringAt(k);
        // A null entry becomes an empty item, so m_Items gains as many entries as files holds.
        m_Items.AddText(file ? file->GetText() : "");
    }
    m_Branch.Assign(branch);
    m_SourceRepository.Assign(sourceRepository);
    m_DestinationRepository.Assign(destinationRepository);
    m_Comment.Assign(comment);
    m_Recursive = recursive;
}

void CSCMAPIBreakShare::SetParameters(const VLMXContext& context, const CQMString& file,
                                      const CQMString& branch, const CQMString& repository,
                                      const CQMString& comment, uint8_t recursive) {
    TakeCallback(context, callerContext);
    // A "/" adds no item, leaving m_Repository alone to say what is meant.
    if (!(file == "/")) m_Items.AddString(file);
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_Comment.Assign(comment);
    m_Recursive = recursive;
    // The caller has no parameter for this, so the break is asked for on m_Branch only.
    m_AllBranches = 0;
}
