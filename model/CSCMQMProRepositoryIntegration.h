#pragma once
// The issue-tracker integration settings of a repository: whether the default connection may
// be overridden, its name, and how defects, test cases and requirements attach to changes.
// The integration-settings answer carries a list of them.

#include <cstdint>

#include "core/text/CQMString.h"
#include "model/WireForms.h"

class CQMReqBuffer;

// How one kind of tracker item attaches; every other value means enabled.
enum AttachmentMode : uint32_t {
    kAttachmentEnabled = 1,
    kAttachmentDisabled = 2,
    kAttachmentRequired = 3,
};

bool IsAttachmentDisabled(uint32_t mode);
bool IsAttachmentRequired(uint32_t mode);
bool IsAttachmentEnabled(uint32_t mode);

class CSCMQMProRepositoryIntegration {
public:
    // Every member at its default.
    static constexpr uint32_t kMinWireBytes = 17;

    // u8, the connection name, three u32 modes.
    void Write(CQMReqBuffer& buffer) const;
    // The override byte is kept as read.
    void Read(CQMReqBuffer& buffer);
    // Nothing when the source is this record.
    void CopyFrom(const CSCMQMProRepositoryIntegration& source);

    uint8_t canOverrideDefaultConnection = 1;
    CQMString defaultConnectionName;
    uint32_t defectAttachment = kAttachmentEnabled;       // AttachmentMode
    uint32_t testCaseAttachment = kAttachmentEnabled;     // AttachmentMode
    uint32_t requirementAttachment = kAttachmentEnabled;  // AttachmentMode
};

// In wire order.
class CSCMQMProRepositoryIntegrationList
    : public OwningList<CSCMQMProRepositoryIntegration, LList> {
public:
    // u32 count (0xFFFFFFFF for no list), then each record. True.
    static bool Write(CQMReqBuffer& buffer, const CSCMQMProRepositoryIntegrationList* list);
    // False for the absent count. Otherwise appends the records read behind those the list
    // holds. True.
    bool Read(CQMReqBuffer& buffer);
};
