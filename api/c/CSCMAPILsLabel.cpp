/*
 * Asks the server for a mainline's labels and trims the answer to what the caller's fields allow.
 * Those fields have to be set before Execute, which either reports a failure through errorCode and
 * errorText or takes over the list and filters it in place.
 */
#include "api/c/CSCMAPILsLabel.h"

#include "commands/CSCMCLIApp.h"
#include "messages/LabelMessages.h"

namespace {

constexpr uint32_t kNoBranch = 0xFFFFFFFFu;

// Both tests must hold: a label with a branch id is refused even when its branch name begins with
// the text.
bool IsWholeMainlineLabel(const CSCMEnhancedLabel& label) {
    return label.branchId == kNoBranch &&
           label.branchName.StartsWith(CQMString("Global for mainline"), false);
}

}  // namespace

bool CSCMAPILsLabel::ParseArgs(CQMStringList&) {
    return false;
}

bool CSCMAPILsLabel::Execute() {
    CSCMRequestGetEnhancedLabelList request;
    request.mainline.Assign(m_Mainline);
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString reason;
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, reason, request, &reply, &code);
    // The cast gives null for a missing reply or one of another type, so a request that was sent
    // can still end as a failure.
    auto* answer = dynamic_cast<CSCMRequestGetEnhancedLabelListResp*>(reply.get());
    if (!sent || !answer) {
        errorCode = code;
        errorText.AppendUtf8("Error getting labels ");
        if (reason.IsEmpty()) CSCMCLIApp::Instance().GetCmdStatText(code, reason);
        errorText.AppendString(&reason);
        return false;
    }
    m_Labels = answer->labels.Release();
    // An answer without a list counts as success and leaves m_Labels null.
    if (!m_Labels) return true;
    for (uint32_t k = m_Labels->GetCount(); k >= 1; --k) {
        auto* label = static_cast<CSCMEnhancedLabel*>(m_Labels->RecordAt(k));
        // The null test comes first because the later ones read through label. Null entries are
        // removed too; deleting null does nothing.
        const bool drop = !label || (!m_Owner.IsEmpty() && !(m_Owner == label->owner)) ||
                          (label->hidden && !m_ShowHidden) ||
                          (m_GlobalOnly && !IsWholeMainlineLabel(*label));
        if (!drop) continue;
        m_Labels->Remove(1, k);
        delete label;
    }
    return true;
}
