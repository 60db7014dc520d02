/*
 * Carries the requests and answers for reading the server's log, by filter or by date-time range,
 * and for clearing it. Each Write and Read pair handles the same fields in the same order, and
 * answers put the base class part first. The two log answers treat a missing list differently: the
 * filtered one keeps it as a null pointer, the range one as an empty list. Members that hold lists
 * are emptied before they are read again, so one message object can be read more than once.
 */
#include "messages/ServerLogMessages.h"

#include "core/protocol/CQMMessageFactory.h"

namespace {

// Clearing the log (0x62F) has a request row only; the two ways of reading it have a row for each
// direction.
const MessageFactoryEntry kServerLogMessages[] = {
    {CSCMGetFilteredServerLog::kTypeId, false, "CSCMGetFilteredServerLog",
     &ConstructMessage<CSCMGetFilteredServerLog>},
    {CSCMGetFilteredServerLog::kTypeId, true, "CSCMGetFilteredServerLogResp",
     &ConstructMessage<CSCMGetFilteredServerLogResp>},
    {CSCMClearServerLog::kTypeId, false, "CSCMClearServerLog",
     &ConstructMessage<CSCMClearServerLog>},
    {CSCMRequestGetFilteredLogByDateTimeRange::kTypeId, false,
     "CSCMRequestGetFilteredLogByDateTimeRange",
     &ConstructMessage<CSCMRequestGetFilteredLogByDateTimeRange>},
    {CSCMRequestGetFilteredLogByDateTimeRange::kTypeId, true,
     "CSCMRequestGetFilteredLogByDateTimeRangeResp",
     &ConstructMessage<CSCMRequestGetFilteredLogByDateTimeRangeResp>},
};

// A choice list is read into an emptied object, so a message read twice holds the second
// list only.
void ReadChoices(CQMReqBuffer& buffer, CQMDropdownData& choices) {
    choices.Clear();
    choices.Read(buffer);
}

}  // namespace

bool CSCMGetFilteredServerLog::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(firstValue);
    buffer.WriteReqU32(secondValue);
    buffer.WriteReqU32(thirdValue);
    buffer.WriteReqU32(fourthValue);
    // The fifth number is 16 bits wide after four of 32, so its width must change on both sides or
    // on neither.
    buffer.WriteReqU16(fifthValue);
    buffer.WriteReqU8(flag);
    return true;
}

bool CSCMGetFilteredServerLog::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, firstValue);
    ReadReqU32(buffer, secondValue);
    ReadReqU32(buffer, thirdValue);
    ReadReqU32(buffer, fourthValue);
    ReadReqU16(buffer, fifthValue);
    ReadReqU8(buffer, flag);
    return true;
}

CSCMGetFilteredServerLogResp::CSCMGetFilteredServerLogResp()
    : CQMRequestResponse(CSCMGetFilteredServerLog::kTypeId) {
    // Gives entries an empty list from the start, as the pointer would otherwise be null, which
    // stands for no list. Called from a constructor, this runs the Reset of this very class.
    Reset();
}

bool CSCMGetFilteredServerLogResp::Reset() {
    firstChoices.Clear();
    secondChoices.Clear();
    firstValue = secondValue = thirdValue = 0;
    // The list holds its moments as separate objects, which are deleted here and not just
    // unlinked.
    DeleteListItemsUnchecked<COVDateTime>(moments);
    fourthValue = 0;
    flag = 0;
    entries = std::make_unique<CQMLogMessageFilteredList>();
    return true;
}

bool CSCMGetFilteredServerLogResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    firstChoices.Write(buffer);
    secondChoices.Write(buffer);
    buffer.WriteReqU32(firstValue);
    buffer.WriteReqU32(secondValue);
    buffer.WriteReqU32(thirdValue);
    COVDateTimeList::Write(buffer, &moments);
    // Sent as 16 bits, unlike the fourthValue of the request, which has 32.
    buffer.WriteReqU16(fourthValue);
    buffer.WriteReqU8(flag);
    // entries may be null here; that goes out as the count -1, while an empty list is still a
    // list.
    CQMLogMessageList::WriteList(buffer, entries.get());
    return true;
}

bool CSCMGetFilteredServerLogResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadChoices(buffer, firstChoices);
    ReadChoices(buffer, secondChoices);
    ReadReqU32(buffer, firstValue);
    ReadReqU32(buffer, secondValue);
    ReadReqU32(buffer, thirdValue);
    // The moments of an earlier read are deleted before new ones arrive; otherwise they could stay
    // in the list beside them.
    DeleteListItemsUnchecked<COVDateTime>(moments);
    moments.Read(buffer);
    ReadReqU16(buffer, fourthValue);
    ReadReqU8(buffer, flag);
    entries = std::make_unique<CQMLogMessageFilteredList>();
    // A failed list read leaves a null pointer, so an answer that came with the count -1 is
    // written with -1 again and not as an empty list.
    if (!entries->Read(buffer)) entries.reset();
    return true;
}

bool CSCMClearServerLog::Reset() {
    flag = 0;
    // A default-constructed date is the unset state, the same as in a new message.
    moment = COVDateTime();
    return true;
}

bool CSCMClearServerLog::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(flag);
    moment.Write(buffer);
    return true;
}

bool CSCMClearServerLog::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, flag);
    moment.Read(buffer);
    return true;
}

bool CSCMRequestGetFilteredLogByDateTimeRange::Reset() {
    firstValue = secondValue = 0;
    // The one number that does not start at 0; it repeats the member's initial value, so a reset
    // message and a new one agree on it.
    thirdValue = 1;
    flag = false;
    return true;
}

bool CSCMRequestGetFilteredLogByDateTimeRange::Write(CQMReqBuffer& buffer) {
    from.Write(buffer);
    to.Write(buffer);
    buffer.WriteReqU32(firstValue);
    buffer.WriteReqU32(secondValue);
    buffer.WriteReqU16(thirdValue);
    // Written as a bool, so just 1 or 0 goes out, unlike the flag of the filtered request, which
    // is sent as the byte it holds.
    buffer.WriteReqBool(flag);
    return true;
}

bool CSCMRequestGetFilteredLogByDateTimeRange::Read(CQMReqBuffer& buffer) {
    from.Read(buffer);
    to.Read(buffer);
    ReadReqU32(buffer, firstValue);
    ReadReqU32(buffer, secondValue);
    ReadReqU16(buffer, thirdValue);
    ReadReqBool(buffer, flag);
    return true;
}

bool CSCMRequestGetFilteredLogByDateTimeRangeResp::Reset() {
    entries.DeleteAll();
    date = COVDateTime();
    return true;
}

bool CSCMRequestGetFilteredLogByDateTimeRangeResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    // The list is a direct member, so its address is never null and this answer does not write the
    // "no list" form.
    CQMLogMessageList::WriteList(buffer, &entries);
    date.Write(buffer);
    return true;
}

bool CSCMRequestGetFilteredLogByDateTimeRangeResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    // Entries from an earlier read go first, so the object ends up with those of the latest answer
    // only.
    entries.DeleteAll();
    entries.Read(buffer);  // the count -1 leaves the list empty; the date follows all the same
    date.Read(buffer);
    return true;
}

// Returns what the factory reports for the whole table.
bool RegisterServerLogMessages() {
    return CQMMessageFactory::Register(kServerLogMessages);
}
