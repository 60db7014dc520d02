/*
 * Keeps the file or repository record that a property answer carries and converts the kept file
 * into the C interface's records. SetParameters comes first, then the run delivers an answer to
 * one of the Show methods. The Make methods read m_File afterwards and leave it unchanged.
 */
#include "api/c/CSCMAPIProperty.h"

#include "api/c/ResultAllocation.h"
#include "api/c/ResultRecordFillers.h"
#include "messages/PropertyMessages.h"

void CSCMAPIProperty::SetParameters(const VLMXContext& context, const CQMString& item,
                                    const CQMString& branch, const CQMString& repository) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_Item.Assign(item);
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_ListDeleted = 0;
    m_ExtendedInfo = 0;
}

void CSCMAPIProperty::ShowResults(CSCMRequestPropertyResp& answer) {
    // Tested first so that an answer without a file leaves the earlier record in place.
    if (answer.file.Get()) m_File = answer.file.Release();
}

void CSCMAPIProperty::ShowRepositoryProperties(CSCMRequestPropertyResp& answer) {
    if (answer.repository.Get()) m_Repo = answer.repository.Release();
}

int CSCMAPIProperty::MakeCheckoutInfoList(CheckoutInfo*** array, int* count) const {
    // Returns before *count is touched, so the caller must give it a value beforehand.
    if (!m_File) return VLMX_OK;
    const CSCMCheckoutInfoList* checkouts = m_File->checkouts.get();
    const uint32_t n = checkouts ? checkouts->GetCount() : 0;
    *count = 0;
    if (n == 0) return VLMX_OK;
    int32_t made = 0;
    // The array counts from 0 and the check-out list from 1, hence i + 1. The number made is
    // passed on even when the result is a failure.
    const int result = MakeRecordArray<CheckoutInfo>(
        n, *array, made, [&](uint32_t i) { return checkouts->Entry(i + 1); },
        [](CheckoutInfo* record, const CSCMCheckoutInfo& checkout) {
            return MakeCheckoutInfo(record, &checkout);
        });
    *count = made;
    return result;
}

int CSCMAPIProperty::MakeShareInfo(ShareInfo* shareInfo) const {
    if (!m_File) return VLMX_OK;
    // The leading :: picks the free function; the plain name would find this member, whose
    // parameters do not fit.
    return ::MakeShareInfo(shareInfo, m_File.get());
}
