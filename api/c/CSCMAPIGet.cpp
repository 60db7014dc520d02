/*
 * Copies a caller's arguments into the fields of the inherited get command and catches the version
 * it reports back. Both directions share m_Version: it goes in as the version asked for and is
 * overwritten by ShowResults, so read it as a result only after the run.
 */
#include "api/c/CSCMAPIGet.h"

#include "api/c/vlmx.h"

void CSCMAPIGet::SetParameters(const VLMXContext& context, const CQMStringList& items,
                               const CQMString& branch, const CQMString& repository,
                               uint8_t recursive, uint32_t localFileTime, const CQMString& version,
                               const CQMString& localDirectory, uint8_t makeWritable,
                               uint8_t includeRemoved, const CQMString& label,
                               const COVDateTime& timestamp, uint32_t versionSelector) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    // The list counts from 1, hence the inclusive end. Items are appended, so a second call on the
    // same object adds to those of the first.
    for (uint32_t k = 1; k <= items.GetCount(); ++k) {
        if (const CQMString* item = items.StringAt(k)) m_Items.AddString(*item);
    }
    m_Branch.Assign(branch);
    m_Repository.Assign(repository);
    m_Recursive = recursive;
    m_LocalFileTime = localFileTime;
    m_LocalDirectory.Assign(localDirectory);
    m_MakeWritable = makeWritable;
    m_IncludeRemoved = includeRemoved;
    m_Label.Assign(label);
    m_Timestamp = timestamp;
    m_StateId = 0;
    m_VersionSelector = versionSelector;
    // With an empty text, m_Version keeps whatever an earlier call or result left there.
    if (!version.IsEmpty()) m_Version.Assign(version);
}

void CSCMAPIGet::ShowResults(const CQMString& version) {
    m_Version.Assign(version);
}
