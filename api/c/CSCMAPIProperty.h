#pragma once
// The property command as the public interface runs it: filled straight from the C arguments
// with no settings to change; it keeps the answer's file or repository record for the caller
// instead of printing it.

#include <memory>

#include "api/c/vlmx.h"
#include "commands/CSCMCLIProperty.h"
#include "model/CRepositoryFile.h"
#include "model/CRepositoryObj.h"

class CSCMAPIProperty : public CSCMCLIProperty {
public:
    // item empty: the repository itself.
    void SetParameters(const VLMXContext& context, const CQMString& item, const CQMString& branch,
                       const CQMString& repository);
    // Each takes its record from the answer, replacing one kept before; nothing is written.
    void ShowResults(CSCMRequestPropertyResp& answer) override;
    void ShowRepositoryProperties(CSCMRequestPropertyResp& answer) override;

    // The kept file's check-outs into a new array of *count records (nothing written without
    // a kept file; with no check-outs *count is 0 and the array is not written). 0 or -105.
    int MakeCheckoutInfoList(CheckoutInfo*** array, int* count) const;
    // The kept file's share state into the caller's record (untouched unless the file is
    // shared or a share base). 0 or -105.
    int MakeShareInfo(ShareInfo* shareInfo) const;

    std::unique_ptr<CRepositoryFile> m_File;
    std::unique_ptr<CRepositoryObjStub> m_Repo;
};
