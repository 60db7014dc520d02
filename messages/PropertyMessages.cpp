/*
 * Turns the property and history messages into buffer fields and back, and hands the factory a
 * table to build them from. Write and Read of a class walk the same fields in the same order, and
 * position alone tells the plain fields apart, so a field added or moved in one has to be added or
 * moved in the other. The two answers handle the response base first, then their optional records,
 * lists and texts. Optional members take a callable that writes or reads the body.
 */
#include "messages/PropertyMessages.h"

#include "core/io/PathText.h"
#include "core/protocol/CQMMessageFactory.h"

namespace {

// A request and its answer share one type id, and the bool tells them apart: 0x62C with false
// builds CSCMRequestProperty, 0x62C with true builds CSCMRequestPropertyResp.
const MessageFactoryEntry kPropertyMessages[] = {
    {CSCMRequestProperty::kTypeId, false, "CSCMRequestProperty",
     &ConstructMessage<CSCMRequestProperty>},
    {CSCMRequestProperty::kTypeId, true, "CSCMRequestPropertyResp",
     &ConstructMessage<CSCMRequestPropertyResp>},
    {CSCMRequestHistory::kTypeId, false, "CSCMRequestHistory",
     &ConstructMessage<CSCMRequestHistory>},
    {CSCMRequestHistory::kTypeId, true, "CSCMRequestHistoryResp",
     &ConstructMessage<CSCMRequestHistoryResp>},
};

// Wraps a record's Read in the buffer-first, bool-returning form that ReadFrom is given; the
// result is true once Read returns.
template <class T>
bool ReadRecord(CQMReqBuffer& buffer, T& record) {
    record.Read(buffer);
    return true;
}

bool ReadDropdown(CQMReqBuffer& buffer, CQMDropdownData& list) {
    // Emptied first so that no entry from an earlier read of the same message can stay beside the
    // new ones.
    list.Clear();
    return list.Read(buffer);
}

}  // namespace

// With a separator, "root/lib" gives the parent "root/" and the item "lib". Without one, "root"
// gives the parent "root/" and the item "/".
void CSCMRequestProperty::SetRepositoryPath(const CQMString& repositoryPath) {
    GetDirectoryPart(repositoryPath, parentPath, '/');
    GetFileNamePart(repositoryPath, itemName);
    // The name part equals the whole path only when nothing was cut off, which marks a path
    // without a separator. The test needs itemName already filled by the line above.
    if (itemName == repositoryPath) itemName.SetFromUtf8Text("/");
}

bool CSCMRequestProperty::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(parentPath);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(itemName);
    // Each value is sent even when its set flag is 0, so the layout up to the extra part does not
    // depend on the flags.
    buffer.WriteReqU8(setFileType);
    buffer.WriteReqU32(fileType);
    buffer.WriteReqU8(setKeywords);
    buffer.WriteReqU32(keywordExpansion);
    buffer.WriteReqU8(setIntegration);
    buffer.WriteReqU8(inheritIntegration);
    integration.Write(buffer);
    buffer.WriteReqU8(extraPresent);
    // The extra part is one to three fields long: extraPresent 0 sends the flag alone, kind 1
    // sends flag and kind, and kind 2 sends flag, kind and value.
    if (extraPresent) {
        buffer.WriteReqU8(extraKind);
        if (extraKind == kExtraWithValue) buffer.WriteReqU32(extraValue);
    }
    // Wire order differs from declaration order here: setConnection is declared before setOverride
    // but goes last.
    buffer.WriteReqU8(setOverride);
    buffer.WriteReqU8(setDefectMode);
    buffer.WriteReqU8(setRequirementMode);
    buffer.WriteReqU8(setTestCaseMode);
    buffer.WriteReqU8(setConnection);
    return true;
}

bool CSCMRequestProperty::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, parentPath);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, itemName);
    ReadReqU8(buffer, setFileType);
    ReadReqU32(buffer, fileType);
    ReadReqU8(buffer, setKeywords);
    ReadReqU32(buffer, keywordExpansion);
    ReadReqU8(buffer, setIntegration);
    ReadReqU8(buffer, inheritIntegration);
    integration.Read(buffer);
    ReadReqU8(buffer, extraPresent);
    // The buffer may leave out both fields, so they are zeroed first; otherwise a message read a
    // second time would keep the earlier kind and value.
    extraKind = 0;
    extraValue = 0;
    if (extraPresent) {
        ReadReqU8(buffer, extraKind);
        if (extraKind == kExtraWithValue) ReadReqU32(buffer, extraValue);
    }
    ReadReqU8(buffer, setOverride);
    ReadReqU8(buffer, setDefectMode);
    ReadReqU8(buffer, setRequirementMode);
    ReadReqU8(buffer, setTestCaseMode);
    ReadReqU8(buffer, setConnection);
    return true;
}

bool CSCMRequestPropertyResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    file.WriteTo(buffer, [](CQMReqBuffer& b, const CRepositoryFile& r) { r.Write(b); });
    repository.WriteTo(buffer, [](CQMReqBuffer& b, const CRepositoryObjStub& r) { r.Write(b); });
    buffer.WriteReqString(fullPath);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(workingDirectory);
    removedFileComments.Write(buffer);
    removedRepositoryComments.Write(buffer);
    return true;
}

bool CSCMRequestPropertyResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    file.ReadFrom(buffer, ReadRecord<CRepositoryFile>);
    // The choice between dropping and keeping file records comes from the buffer's reading
    // settings, so it has to be made before Read gets here.
    repository.ReadFrom(buffer, [](CQMReqBuffer& b, CRepositoryObjStub& r) {
        r.ReadTree(b, b.Reading().propertyFileRecordsDropped ? RepositoryFileRecords::Dropped
                                                             : RepositoryFileRecords::Kept);
        return true;
    });
    ReadReqString(buffer, fullPath);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, workingDirectory);
    ReadDropdown(buffer, removedFileComments);
    ReadDropdown(buffer, removedRepositoryComments);
    return true;
}

// Restores flag alone; the four texts keep their contents.
bool CSCMRequestHistory::Reset() {
    flag = 1;
    return true;
}

bool CSCMRequestHistory::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(fileName);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(repositoryPath);
    buffer.WriteReqString(fourthText);
    buffer.WriteReqU8(flag);
    return true;
}

bool CSCMRequestHistory::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, fileName);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, repositoryPath);
    ReadReqString(buffer, fourthText);
    ReadReqU8(buffer, flag);
    return true;
}

bool CSCMRequestHistoryResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    // WriteEventList takes a pointer and puts the list before the buffer; the lambda adapts it to
    // the buffer-first call.
    events.WriteTo(buffer, [](CQMReqBuffer& b, const CSCMEventList& l) { WriteEventList(&l, b); });
    buffer.WriteReqString(fullPath);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(workingDirectory);
    buffer.WriteReqU8(value);
    thumbnails.WriteTo(buffer, [](CQMReqBuffer& b, const COVThumbnailList& l) {
        COVThumbnailList::WriteList(b, &l);
    });
    buffer.WriteReqString(fourthText);
    return true;
}

bool CSCMRequestHistoryResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    // An event of unknown kind is read as a plain event.
    events.ReadFrom(buffer, [](CQMReqBuffer& b, CSCMEventList& l) {
        ReadEventList(l, b);
        return true;
    });
    ReadReqString(buffer, fullPath);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, workingDirectory);
    ReadReqU8(buffer, value);
    // The thumbnail list's own result is passed on, whereas the event reader above reports true by
    // itself.
    thumbnails.ReadFrom(buffer, [](CQMReqBuffer& b, COVThumbnailList& l) { return l.Read(b); });
    ReadReqString(buffer, fourthText);
    return true;
}

bool RegisterPropertyMessages() {
    return CQMMessageFactory::Register(kPropertyMessages);
}
