#pragma once
// The ls command as the public interface runs it: filled straight from the C arguments, and
// keeping the answer's file list for the caller instead of writing the listing.

#include <cstdint>
#include <memory>

#include "commands/CSCMCLILs.h"
#include "model/CSCMFileList.h"

struct VLMXContext;

class CSCMAPILs : public CSCMCLILs {
public:
    // The context gives the status callback; every field not named keeps its constructor value.
    void SetParameters(const VLMXContext& context, const CQMString& branch,
                       const CQMString& repository, const CQMString& item, uint8_t recursive,
                       uint8_t fileNameRegularExpression, const CQMString& checkoutUser,
                       const CQMString& labelExpression);

    // Takes the answer's file list (the answer no longer deletes it) and writes nothing.
    void ShowResults(CSCMRequestGetFileListResp& answer, bool filtered, const CQMString& branch,
                     int32_t comparisonMethod) override;

    // The file list of the answer; null when the server sent none.
    std::unique_ptr<CSCMFileList> m_Kept;
};
