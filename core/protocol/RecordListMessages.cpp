/*
 * Turns the bodies of the record-list, item-to-track, edit-list and change-notification messages
 * to wire bytes and back, and lists their classes for the message factory. Each Read mirrors the
 * field order of its Write, and answers handle the base class's part first. Lists held as plain
 * members are always written, while those held by pointer mostly have a presence field or a type
 * tag in front that says whether one follows. The record-list answer also enlarges its buffer
 * before writing, as its table can be large.
 */
#include "core/protocol/RecordListMessages.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/FactoryEntries.h"
#include "core/protocol/OptionalObject.h"

namespace {

// The table's estimate is a hint from what the table holds; room beyond this grows as written.
constexpr uint32_t kMaxReservedBytes = 4u << 20;
// Handed to SetStep only when there is a record table; an answer without one leaves the buffer's
// step as it was.
constexpr uint32_t kRecordListStep = 4096;

// The dropdowns are members that outlive a read, so they are emptied first and nothing from an
// earlier answer is there when the new content is read.
void ReadDropdown(CQMReqBuffer& buffer, CQMDropdownData& list) {
    list.Clear();
    list.Read(buffer);
}

}  // namespace

bool CQMRequestGetRecordList::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(value1);
    buffer.WriteReqU32(value2);
    COrvantaRecordIdentifierList::WriteList(buffer, &identifiers);
    return true;
}

bool CQMRequestGetRecordList::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, value1);
    ReadReqU32(buffer, value2);
    // The old identifiers go before the new ones are read, so that reading into a used request
    // starts from an empty list.
    identifiers.DeleteAll();
    identifiers.Read(buffer);
    return true;
}

// Everything that precedes the record table; Write puts the table between this and WriteTail. No
// count goes ahead of values and shorts: Read fills as many as its own members hold, so both sides
// must agree on those lengths, and changing one moves every field after it.
void CQMRequestGetRecordListResp::WriteHead(CQMReqBuffer& buffer) const {
    buffer.WriteReqU16(value);
    dropdown1.Write(buffer);
    dropdown2.Write(buffer);
    for (uint32_t v : values) buffer.WriteReqU32(v);
    for (uint16_t v : shorts) buffer.WriteReqU16(v);
    buffer.WriteReqU32(position);
    buffer.WriteReqU8(flag1);
    buffer.WriteReqU8(flag2);
    buffer.WriteReqString(text1);
    buffer.WriteReqString(text2);
    lookupList.Write(buffer);
}

void CQMRequestGetRecordListResp::WriteTail(CQMReqBuffer& buffer) const {
    WriteReqArray(buffer, ids);
    buffer.WriteReqU8(flag3);
}

bool CQMRequestGetRecordListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    if (records) {
        buffer.SetStep(kRecordListStep);
        const uint32_t estimate = EstimateRecordListSize(records.get());
        // Room is counted from the cursor, which already stands after the base part. With the
        // cursor at 200, an estimate of 50,000 asks for 50,200 bytes, while one of 10,000,000 is
        // capped at 4,194,304 and asks for 4,194,504. The head is not counted in this sum, so the
        // buffer may still have to grow.
        const uint64_t want = uint64_t(buffer.GetCursor()) +
                              (estimate < kMaxReservedBytes ? estimate : kMaxReservedBytes);
        // Only ever enlarges: a block that already has the room is left alone.
        if (buffer.BlockSize() < want) buffer.SetSize(uint32_t(want));
    }
    WriteHead(buffer);
    // The pointer is null when the answer has no records. Unlike the optional objects, no presence
    // field is written here, so the table's form is left wholly to CQMRecordList.
    CQMRecordList::Write(buffer, records.get());
    WriteTail(buffer);
    return true;
}

bool CQMRequestGetRecordListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqU16(buffer, value);
    ReadDropdown(buffer, dropdown1);
    ReadDropdown(buffer, dropdown2);
    for (uint32_t& v : values) ReadReqU32(buffer, v);
    for (uint16_t& v : shorts) ReadReqU16(buffer, v);
    ReadReqU32(buffer, position);
    ReadReqU8(buffer, flag1);
    ReadReqU8(buffer, flag2);
    ReadReqString(buffer, text1);
    ReadReqString(buffer, text2);
    lookupList.Read(buffer);
    // A list set before the read is filled in place, so pointers to it stay valid. Otherwise one
    // is made, so records is never null from here on, whether or not the sender had a table.
    if (!records) records = std::make_unique<CQMRecordList>();
    CQMRecordList::Read(buffer, *records);
    ReadReqArray(buffer, ids);
    ReadReqU8(buffer, flag3);
    return true;
}

bool CQMRequestGetListAvailFlagsAndFieldLookupListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqU16(value1);
    buffer.WriteReqU16(value2);
    // The lookup list is optional here, whereas the record-list answer holds its own as a member
    // and writes it without a presence field.
    WriteOptionalObject(buffer, lookupList,
                        [](CQMReqBuffer& b, const CFieldDisplayNameLookupList& l) { l.Write(b); });
    return true;
}

bool CQMRequestGetListAvailFlagsAndFieldLookupListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqU16(buffer, value1);
    ReadReqU16(buffer, value2);
    ReadOptionalObject(buffer, lookupList,
                       [](CQMReqBuffer& b, CFieldDisplayNameLookupList& l) { l.Read(b); });
    return true;
}

bool CQMRequestSortOnColumn::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(column);
    buffer.WriteReqU16(value);
    return true;
}

bool CQMRequestSortOnColumn::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, column);
    ReadReqU16(buffer, value);
    return true;
}

bool CQMRequestDuplicateRecords::Write(CQMReqBuffer& buffer) {
    WriteOptionalObject(buffer, identifiers,
                        [](CQMReqBuffer& b, const COrvantaRecordIdentifierList& l) {
                            COrvantaRecordIdentifierList::WriteList(b, &l);
                        });
    WriteOptionalObject(buffer, signature,
                        [](CQMReqBuffer& b, const CElectronicSignature& s) { s.Write(b); });
    return true;
}

bool CQMRequestDuplicateRecords::Read(CQMReqBuffer& buffer) {
    // The maker is spelled out because this list is built with an argument, which the default
    // maker would not pass. Both parts are optional on their own: a request with neither is two
    // zero bytes.
    ReadOptionalObject(
        buffer, identifiers, [] { return std::make_unique<COrvantaRecordIdentifierList>(true); },
        [](CQMReqBuffer& b, COrvantaRecordIdentifierList& l) { l.Read(b); });
    ReadOptionalObject(buffer, signature,
                       [](CQMReqBuffer& b, CElectronicSignature& s) { s.Read(b); });
    return true;
}

// value2 goes back to 0xFFFFFFFF, not 0, so a request written straight after Reset ends in four
// 0xFF bytes.
bool CQMRequestGetItemToTrackList::Reset() {
    value1 = 0;
    ids.RemoveAll();
    value2 = 0xFFFFFFFFu;
    return true;
}

bool CQMRequestGetItemToTrackList::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(value1);
    WriteReqArray(buffer, ids);
    buffer.WriteReqU32(value2);
    return true;
}

bool CQMRequestGetItemToTrackList::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, value1);
    ReadReqArray(buffer, ids);
    ReadReqU32(buffer, value2);
    return true;
}

bool CQMRequestGetItemToTrackListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    // The list's type tag doubles as its presence field. No list gives 0 and nothing more; a list
    // whose own tag is 0 is written the same way and would read back as none. A non-zero tag
    // implies that list is set, which is why the call below needs no null check of its own.
    const uint32_t tag = list ? list->GetListTypeTag() : 0;
    buffer.WriteReqU32(tag);
    if (tag) list->Write(buffer);
    return true;
}

bool CQMRequestGetItemToTrackListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    uint32_t tag = 0;
    ReadReqU32(buffer, tag);
    if (!tag) {
        list.reset();
        return true;
    }
    // The tag does not choose a class here: whoever reads the answer must have put a list of the
    // right kind in place beforehand. Without one the list's bytes stay unread in the buffer, with
    // the cursor just after the tag. The list is the last field, so no other field of this answer
    // is affected.
    if (list) list->Read(buffer);
    return true;
}

bool CQMRequestGetFieldItemNameEditObjList::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(value);
    return true;
}

bool CQMRequestGetFieldItemNameEditObjList::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, value);
    return true;
}

void WriteOptionalEditList(CQMReqBuffer& buffer,
                           const std::unique_ptr<CFieldItemNameEditObjList>& list) {
    WriteOptionalObject(buffer, list, [](CQMReqBuffer& b, const CFieldItemNameEditObjList& l) {
        // The tag goes between the presence byte and the content because the reader needs it to
        // construct the list. A null list is the single byte 0; a present one is 1, four bytes of
        // tag, then the list's own form.
        b.WriteReqU32(l.GetListTypeTag());
        l.Write(b);
    });
}

// Does by hand what ReadOptionalObject does, since the tag has to be read before the list can be
// made. The presence byte must stay a u8 to match the writer, which uses the generic form. The old
// list is dropped first, so an absent one leaves null.
void ReadOptionalEditList(CQMReqBuffer& buffer, std::unique_ptr<CFieldItemNameEditObjList>& list) {
    list.reset();
    uint8_t present = 0;
    ReadReqU8(buffer, present);
    if (!present) return;
    uint32_t tag = 0;
    ReadReqU32(buffer, tag);
    list = std::make_unique<CFieldItemNameEditObjList>(tag);
    list->Read(buffer);
}

bool CQMRequestGetFieldItemNameEditObjListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqU8(value);
    WriteOptionalEditList(buffer, list);
    // The lock is independent of the list: either may be absent, and with both absent the bytes
    // after the base part are value, 0, 0.
    WriteOptionalObject(buffer, lock, [](CQMReqBuffer& b, const CRecordLock& l) { l.Write(b); });
    return true;
}

bool CQMRequestGetFieldItemNameEditObjListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqU8(buffer, value);
    ReadOptionalEditList(buffer, list);
    ReadOptionalObject(buffer, lock, [](CQMReqBuffer& b, CRecordLock& l) { l.Read(b); });
    return true;
}

// Same list form as in the answer that delivers it, so a change to the two helpers alters both
// messages at once.
bool CQMRequestSaveFieldItemNameEditObjList::Write(CQMReqBuffer& buffer) {
    WriteOptionalEditList(buffer, list);
    return true;
}

bool CQMRequestSaveFieldItemNameEditObjList::Read(CQMReqBuffer& buffer) {
    ReadOptionalEditList(buffer, list);
    return true;
}

bool CQMRequestUnlockItemToTrack::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(value1);
    buffer.WriteReqU32(value2);
    return true;
}

bool CQMRequestUnlockItemToTrack::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, value1);
    ReadReqU32(buffer, value2);
    return true;
}

bool CQMRequestGetChangeNotificationsResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    WriteOptionalObject(buffer, notifications,
                        [](CQMReqBuffer& b, const CChangeNotificationList& l) {
                            // Runs only when a list is held, so the pointer given to WriteList is
                            // never null.
                            CChangeNotificationList::WriteList(b, &l);
                        });
    return true;
}

bool CQMRequestGetChangeNotificationsResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    // Null afterwards means the sender had no list; a list that was sent empty comes back as an
    // object.
    ReadOptionalObject(buffer, notifications,
                       [](CQMReqBuffer& b, CChangeNotificationList& l) { l.Read(b); });
    return true;
}

namespace {

// Sorting, duplicating, saving the edit list and unlocking have a request entry but no answer
// class here. The other five requests are each followed by their answer, which is registered
// against the request's class.
const MessageFactoryEntry kRecordListMessages[] = {
    RequestEntry<CQMRequestGetRecordList>("CQMRequestGetRecordList"),
    AnswerEntry<CQMRequestGetRecordList, CQMRequestGetRecordListResp>(
        "CQMRequestGetRecordListResp"),
    RequestEntry<CQMRequestGetListAvailFlagsAndFieldLookupList>(
        "CQMRequestGetListAvailFlagsAndFieldLookupList"),
    AnswerEntry<CQMRequestGetListAvailFlagsAndFieldLookupList,
                CQMRequestGetListAvailFlagsAndFieldLookupListResp>(
        "CQMRequestGetListAvailFlagsAndFieldLookupListResp"),
    RequestEntry<CQMRequestSortOnColumn>("CQMRequestSortOnColumn"),
    RequestEntry<CQMRequestDuplicateRecords>("CQMRequestDuplicateRecords"),
    RequestEntry<CQMRequestGetItemToTrackList>("CQMRequestGetItemToTrackList"),
    AnswerEntry<CQMRequestGetItemToTrackList, CQMRequestGetItemToTrackListResp>(
        "CQMRequestGetItemToTrackListResp"),
    RequestEntry<CQMRequestGetFieldItemNameEditObjList>("CQMRequestGetFieldItemNameEditObjList"),
    AnswerEntry<CQMRequestGetFieldItemNameEditObjList, CQMRequestGetFieldItemNameEditObjListResp>(
        "CQMRequestGetFieldItemNameEditObjListResp"),
    RequestEntry<CQMRequestSaveFieldItemNameEditObjList>("CQMRequestSaveFieldItemNameEditObjList"),
    RequestEntry<CQMRequestUnlockItemToTrack>("CQMRequestUnlockItemToTrack"),
    RequestEntry<CQMRequestGetChangeNotifications>("CQMRequestGetChangeNotifications"),
    AnswerEntry<CQMRequestGetChangeNotifications, CQMRequestGetChangeNotificationsResp>(
        "CQMRequestGetChangeNotificationsResp"),
};

}  // namespace

// The table reaches the factory through this call, so it has to run before the factory is asked
// for one of these messages; the result is the factory's own.
bool RegisterRecordListMessages() {
    return CQMMessageFactory::Register(kRecordListMessages);
}
