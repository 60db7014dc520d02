/*
 * Puts a repository's issue-tracker settings on the wire and takes them back. The record's Write
 * and Read visit the same five fields in the same order with no field tags between them, so a
 * change to one must be matched in the other. The list functions wrap that record form behind a
 * count.
 */
#include "model/CSCMQMProRepositoryIntegration.h"

#include "core/protocol/CQMReqBuffer.h"

bool IsAttachmentDisabled(uint32_t mode) {
    return mode == kAttachmentDisabled;
}
bool IsAttachmentRequired(uint32_t mode) {
    return mode == kAttachmentRequired;
}
bool IsAttachmentEnabled(uint32_t mode) {
    // Defined by exclusion, so 0 or 7 counts as enabled just as 1 does, and exactly one of the
    // three tests holds for a given mode.
    return !IsAttachmentDisabled(mode) && !IsAttachmentRequired(mode);
}

void CSCMQMProRepositoryIntegration::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU8(canOverrideDefaultConnection);
    buffer.WriteReqString(defaultConnectionName);
    buffer.WriteReqU32(defectAttachment);
    buffer.WriteReqU32(testCaseAttachment);
    buffer.WriteReqU32(requirementAttachment);
}

void CSCMQMProRepositoryIntegration::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, canOverrideDefaultConnection);
    ReadReqString(buffer, defaultConnectionName);
    ReadReqU32(buffer, defectAttachment);
    ReadReqU32(buffer, testCaseAttachment);
    ReadReqU32(buffer, requirementAttachment);
}

void CSCMQMProRepositoryIntegration::CopyFrom(const CSCMQMProRepositoryIntegration& source) {
    if (&source == this) return;
    canOverrideDefaultConnection = source.canOverrideDefaultConnection;
    defaultConnectionName = source.defaultConnectionName;
    defectAttachment = source.defectAttachment;
    testCaseAttachment = source.testCaseAttachment;
    requirementAttachment = source.requirementAttachment;
}

bool CSCMQMProRepositoryIntegrationList::Write(CQMReqBuffer& buffer,
                                               const CSCMQMProRepositoryIntegrationList* list) {
    if (!list) {
        // This count keeps a missing list apart from an empty one, whose count is 0.
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    return WriteObjectList<CSCMQMProRepositoryIntegration>(*list, buffer);
}

bool CSCMQMProRepositoryIntegrationList::Read(CQMReqBuffer& buffer) {
    return ReadNewItems<CSCMQMProRepositoryIntegration>(
        buffer, *this, CSCMQMProRepositoryIntegration::kMinWireBytes, true);
}
