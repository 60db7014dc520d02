/*
 * Writes and reads the bodies of the three file list requests and their answers as plain runs of
 * fields, so each Read has to take the fields in exactly the order its Write put them out. The
 * filtered and selected forms run the plain form's Write or Read first and then add their own
 * part, which means that a change to the plain body moves all three. Parts that may be missing go
 * through OptionalMember, which is handed a small function for the member's own body.
 */
#include "messages/FileListMessages.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMMessageFactory.h"
#include "messages/OptionalListAnswer.h"

namespace {

// A request and its answer share one id and are told apart by the bool: 0x615 with false builds
// CSCMRequestGetFileList, with true CSCMRequestGetFileListResp.
const MessageFactoryEntry kFileListMessages[] = {
    {CSCMRequestGetFileList::kTypeId, false, "CSCMRequestGetFileList",
     &ConstructMessage<CSCMRequestGetFileList>},
    {CSCMRequestGetFileList::kTypeId, true, "CSCMRequestGetFileListResp",
     &ConstructMessage<CSCMRequestGetFileListResp>},
    {CSCMRequestGetFilteredFileList::kTypeId, false, "CSCMRequestGetFilteredFileList",
     &ConstructMessage<CSCMRequestGetFilteredFileList>},
    {CSCMRequestGetFilteredFileList::kTypeId, true, "CSCMRequestGetFilteredFileListResp",
     &ConstructMessage<CSCMRequestGetFilteredFileListResp>},
    {CSCMRequestGetSelectFileList::kTypeId, false, "CSCMRequestGetSelectFileList",
     &ConstructMessage<CSCMRequestGetSelectFileList>},
    {CSCMRequestGetSelectFileList::kTypeId, true, "CSCMRequestGetSelectFileListResp",
     &ConstructMessage<CSCMRequestGetSelectFileListResp>},
};

// Adapts the argument order: the list's static Write takes a pointer and then the buffer, while
// OptionalMember passes the buffer first and the list by reference.
void WriteFileList(CQMReqBuffer& buffer, const CSCMFileList& list) {
    CSCMFileList::Write(&list, buffer);
}

// A present list with the absent count is no list, in either form.
bool ReadFileList(CQMReqBuffer& buffer, CSCMFileList& list) {
    return CSCMFileList::Read(buffer, list);
}

bool ReadHeldFileList(CQMReqBuffer& buffer, HeldFileList& list) {
    return HeldFileList::Read(buffer, list);
}

}  // namespace

// No field number is put out here, so the reader relies on position alone. The label and timestamp
// go before fields 11 to 13, and stateId follows includeRemoved; a field added here needs the same
// place in Read.
bool CSCMRequestGetFileList::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(recursive);
    buffer.WriteReqU8(field2);
    buffer.WriteReqU8(field3);
    buffer.WriteReqString(repositoryPath);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(itemName);
    buffer.WriteReqU8(checkedOutOnly);
    buffer.WriteReqString(checkoutUser);
    buffer.WriteReqString(label);
    timestamp.Write(buffer);
    buffer.WriteReqU8(field11);
    buffer.WriteReqU8(field12);
    buffer.WriteReqU8(field13);
    buffer.WriteReqU8(includeRemoved);
    buffer.WriteReqU32(stateId);
    buffer.WriteReqU8(field16);
    buffer.WriteReqU8(field17);
    buffer.WriteReqU32(field18);
    return true;
}

bool CSCMRequestGetFileList::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, recursive);
    ReadReqU8(buffer, field2);
    ReadReqU8(buffer, field3);
    ReadReqString(buffer, repositoryPath);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, itemName);
    ReadReqU8(buffer, checkedOutOnly);
    ReadReqString(buffer, checkoutUser);
    ReadReqString(buffer, label);
    timestamp.Read(buffer);
    ReadReqU8(buffer, field11);
    ReadReqU8(buffer, field12);
    ReadReqU8(buffer, field13);
    ReadReqU8(buffer, includeRemoved);
    ReadReqU32(buffer, stateId);
    ReadReqU8(buffer, field16);
    ReadReqU8(buffer, field17);
    ReadReqU32(buffer, field18);
    return true;
}

// Leaves savedFilterName and the fields of the plain request as they are, so a caller that uses
// the message again has to set those itself.
bool CSCMRequestGetFilteredFileList::Reset() {
    filteredRepositoryPath.Clear();
    filterF2 = 0;
    filterF3 = 0;
    filterF4 = 0;
    filterF5 = 0;
    filterF6 = 0;
    adHocFilter.Drop();
    return true;
}

// F1 to F7 go out in number order, unlike the members in the class. F4 and F6 take one byte where
// F2, F3 and F5 take four, so taking F4 before F3 would garble both.
bool CSCMRequestGetFilteredFileList::Write(CQMReqBuffer& buffer) {
    CSCMRequestGetFileList::Write(buffer);
    buffer.WriteReqString(filteredRepositoryPath);
    buffer.WriteReqU32(filterF2);
    buffer.WriteReqU32(filterF3);
    buffer.WriteReqU8(filterF4);
    buffer.WriteReqU32(filterF5);
    buffer.WriteReqU8(filterF6);
    buffer.WriteReqString(savedFilterName);
    adHocFilter.WriteTo(buffer, &MemberBody<CSCMNamedFilter>::Write);
    return true;
}

bool CSCMRequestGetFilteredFileList::Read(CQMReqBuffer& buffer) {
    CSCMRequestGetFileList::Read(buffer);
    ReadReqString(buffer, filteredRepositoryPath);
    ReadReqU32(buffer, filterF2);
    ReadReqU32(buffer, filterF3);
    ReadReqU8(buffer, filterF4);
    ReadReqU32(buffer, filterF5);
    ReadReqU8(buffer, filterF6);
    ReadReqString(buffer, savedFilterName);
    // A filter whose rules stopped at one that could not be rebuilt stays, with the rules
    // before it.
    adHocFilter.ReadFrom(buffer, &MemberBody<CSCMNamedFilter>::Read);
    return true;
}

bool CSCMRequestGetFileListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    fileList.WriteTo(buffer, WriteFileList);
    buffer.WriteReqString(text);
    date.Write(buffer);
    return true;
}

bool CSCMRequestGetFileListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    // Both branches take the same bytes; the buffer's reading settings choose the form. The other
    // member is dropped first, so a message read twice with different settings never holds both
    // forms.
    if (buffer.Reading().heldFileLists) {
        fileList.Drop();
        heldFileList.ReadFrom(buffer, ReadHeldFileList);
    } else {
        heldFileList.Drop();
        fileList.ReadFrom(buffer, ReadFileList);
    }
    ReadReqString(buffer, text);
    date.Read(buffer);
    return true;
}

bool CSCMRequestGetFilteredFileListResp::Reset() {
    extraText.Drop();
    return true;
}

bool CSCMRequestGetFilteredFileListResp::Write(CQMReqBuffer& buffer) {
    CSCMRequestGetFileListResp::Write(buffer);
    extraText.WriteTo(buffer, [](CQMReqBuffer& b, const CQMString& s) { b.WriteReqString(s); });
    buffer.WriteReqU32(value);
    filter.WriteTo(buffer, &MemberBody<CSCMNamedFilter>::Write);
    return true;
}

bool CSCMRequestGetFilteredFileListResp::Read(CQMReqBuffer& buffer) {
    CSCMRequestGetFileListResp::Read(buffer);
    // The bool tells OptionalMember whether to keep what was read. A string has no form that
    // counts as absent, so this one answers true.
    extraText.ReadFrom(buffer, [](CQMReqBuffer& b, CQMString& s) {
        ReadReqString(b, s);
        return true;
    });
    ReadReqU32(buffer, value);
    filter.ReadFrom(buffer, &MemberBody<CSCMNamedFilter>::Read);
    return true;
}

bool CSCMRequestGetSelectFileList::Write(CQMReqBuffer& buffer) {
    CSCMRequestGetFileList::Write(buffer);
    CQMStringList::Write(buffer, &selectedNames);
    return true;
}

bool CSCMRequestGetSelectFileList::Read(CQMReqBuffer& buffer) {
    CSCMRequestGetFileList::Read(buffer);
    // Emptied first, so that names left from an earlier use of the message do not mix with those
    // read now.
    selectedNames.DeleteAll();
    CQMStringList::Read(buffer, selectedNames);
    return true;
}

bool CSCMRequestGetSelectFileListResp::Write(CQMReqBuffer& buffer) {
    CSCMRequestGetFileListResp::Write(buffer);
    const CAdvDynamicArray* list = ids.Get();
    // A missing list and an empty one both go out as count 0, so the reader cannot tell them
    // apart.
    const uint32_t count = list ? list->GetCount() : 0;
    buffer.WriteReqU32(count);
    // Positions in the array start at 1: three ids are fetched at 1, 2 and 3.
    for (uint32_t i = 1; i <= count; ++i) {
        uint32_t id = 0;
        list->GetItem(i, &id);
        buffer.WriteReqU32(id);
    }
    return true;
}

bool CSCMRequestGetSelectFileListResp::Read(CQMReqBuffer& buffer) {
    CSCMRequestGetFileListResp::Read(buffer);
    ids.Drop();
    int32_t wireCount = 0;
    // The count is written unsigned but read signed, so 0xFFFFFFFF arrives as -1 and ends here
    // like 0. The old list is already gone by then, so none is left over.
    ReadReqI32(buffer, wireCount);
    if (wireCount <= 0) return true;
    // The count comes from the wire, so it is bounded, with the 4 bytes each id takes, before it
    // sizes the reservation and the loop.
    const uint32_t count = BoundWireCount(buffer, uint32_t(wireCount), sizeof(uint32_t));
    auto list = std::make_unique<CAdvDynamicArray>(uint32_t(sizeof(uint32_t)));
    list->Reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        ReadReqU32(buffer, id);
        list->Insert(1, LArray::kLast, &id, 0);
    }
    // The message takes ownership only once the list is filled; until then the local pointer frees
    // it.
    ids.Own(std::move(list));
    return true;
}

bool RegisterFileListMessages() {
    return CQMMessageFactory::Register(kFileListMessages);
}
