#include "messages/DatabaseMessages.h"

#include "core/protocol/CQMMessageFactory.h"
#include "messages/StringListField.h"

namespace {

const MessageFactoryEntry kDatabaseMessages[] = {
    {CSCMRequestLockDatabase::kTypeId, false, "CSCMRequestLockDatabase",
     &ConstructMessage<CSCMRequestLockDatabase>},
    {CSCMRequestLockDatabase::kTypeId, true, "CSCMRequestLockDatabaseResp",
     &ConstructMessage<CSCMRequestLockDatabaseResp>},
    {CSCMRequestAddEditRDBMSConnection::kTypeId, false, "CSCMRequestAddEditRDBMSConnection",
     &ConstructMessage<CSCMRequestAddEditRDBMSConnection>},
    {CSCMRequestGetRDBMSConnection::kTypeId, false, "CSCMRequestGetRDBMSConnection",
     &ConstructMessage<CSCMRequestGetRDBMSConnection>},
    {CSCMRequestGetRDBMSConnection::kTypeId, true, "CSCMRequestGetRDBMSConnectionResp",
     &ConstructMessage<CSCMRequestGetRDBMSConnectionResp>},
    {CSCMRequestGetRDBMSConnectionList::kTypeId, false, "CSCMRequestGetRDBMSConnectionList",
     &ConstructMessage<CSCMRequestGetRDBMSConnectionList>},
    {CSCMRequestGetRDBMSConnectionList::kTypeId, true, "CSCMRequestGetRDBMSConnectionListResp",
     &ConstructMessage<CSCMRequestGetRDBMSConnectionListResp>},
    {CSCMRequestDeleteRDBMSConnection::kTypeId, false, "CSCMRequestDeleteRDBMSConnection",
     &ConstructMessage<CSCMRequestDeleteRDBMSConnection>},
    {CSCMRequestTestRDBMSConnection::kTypeId, false, "CSCMRequestTestRDBMSConnection",
     &ConstructMessage<CSCMRequestTestRDBMSConnection>},
    {CSCMRequestTestRDBMSConnection::kTypeId, true, "CSCMRequestTestRDBMSConnectionResp",
     &ConstructMessage<CSCMRequestTestRDBMSConnectionResp>},
    {CSCMRequestGetAvailVelmarinDbsForRDBMS::kTypeId, false,
     "CSCMRequestGetAvailVelmarinDbsForRDBMS",
     &ConstructMessage<CSCMRequestGetAvailVelmarinDbsForRDBMS>},
    {CSCMRequestGetAvailVelmarinDbsForRDBMS::kTypeId, true,
     "CSCMRequestGetAvailVelmarinDbsForRDBMSResp",
     &ConstructMessage<CSCMRequestGetAvailVelmarinDbsForRDBMSResp>},
    {CSCMRequestChangeConvertServerDB::kTypeId, false, "CSCMRequestChangeConvertServerDB",
     &ConstructMessage<CSCMRequestChangeConvertServerDB>},
    {CSCMRequestChangeConvertServerDB::kTypeId, true, "CSCMRequestChangeConvertServerDBResp",
     &ConstructMessage<CSCMRequestChangeConvertServerDBResp>},
    {CSCMRequestConvertServerDBStatus::kTypeId, false, "CSCMRequestConvertServerDBStatus",
     &ConstructMessage<CSCMRequestConvertServerDBStatus>},
    {CSCMRequestConvertServerDBStatus::kTypeId, true, "CSCMRequestConvertServerDBStatusResp",
     &ConstructMessage<CSCMRequestConvertServerDBStatusResp>},
    {CSCMRequestEndConvertServerDBProcess::kTypeId, false, "CSCMRequestEndConvertServerDBProcess",
     &ConstructMessage<CSCMRequestEndConvertServerDBProcess>},
    {CSCMRequestConvertMainline::kTypeId, false, "CSCMRequestConvertMainline",
     &ConstructMessage<CSCMRequestConvertMainline>},
};

}  // namespace

bool CSCMRequestLockDatabase::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU8(flag);
    buffer.WriteReqU16(value);
    return true;
}

bool CSCMRequestLockDatabase::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqU8(buffer, flag);
    ReadReqU16(buffer, value);
    return true;
}

bool CSCMRequestLockDatabaseResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    CDbRepositoryList::WriteList(buffer, &repositories);
    CQMStringList::Write(buffer, &texts);
    return true;
}

bool CSCMRequestLockDatabaseResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    repositories.DeleteAll();
    ReadDbRepositoryList(buffer, repositories);  // -1: none; the texts follow all the same
    ReadReplacingStringList(buffer, texts);
    return true;
}

bool ConnectionRequest::Write(CQMReqBuffer& buffer) {
    connection.Write(buffer);
    return true;
}

bool ConnectionRequest::Read(CQMReqBuffer& buffer) {
    connection.Read(buffer);
    return true;
}

bool CSCMRequestGetRDBMSConnectionResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    connection.Write(buffer);
    CQMStringList::Write(buffer, &texts);
    return true;
}

bool CSCMRequestGetRDBMSConnectionResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    connection.Read(buffer);
    ReadReplacingStringList(buffer, texts);
    return true;
}

bool CSCMRequestGetRDBMSConnectionListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    connections.Write(buffer);
    CQMStringList::Write(buffer, &texts);
    return true;
}

bool CSCMRequestGetRDBMSConnectionListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    connections.Read(buffer);  // replaces the list; -1 leaves it empty
    ReadReplacingStringList(buffer, texts);
    return true;
}

bool CSCMRequestTestRDBMSConnectionResp::Reset() {
    value = 1;
    return true;
}

bool CSCMRequestTestRDBMSConnectionResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqU32(value);
    buffer.WriteReqString(text);
    return true;
}

bool CSCMRequestTestRDBMSConnectionResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqU32(buffer, value);
    ReadReqString(buffer, text);
    return true;
}

bool CSCMRequestGetAvailVelmarinDbsForRDBMSResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    CQMStringList::Write(buffer, &firstTexts);
    CQMStringList::Write(buffer, &secondTexts);
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    return true;
}

bool CSCMRequestGetAvailVelmarinDbsForRDBMSResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReplacingStringList(buffer, firstTexts);
    ReadReplacingStringList(buffer, secondTexts);
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    return true;
}

bool CSCMRequestChangeConvertServerDB::Reset() {
    firstFlag = 0;
    secondFlag = 1;
    thirdFlag = 0;
    return true;
}

bool CSCMRequestChangeConvertServerDB::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqU8(secondFlag);
    buffer.WriteReqU8(thirdFlag);
    connection.Write(buffer);
    return true;
}

bool CSCMRequestChangeConvertServerDB::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, secondFlag);
    ReadReqU8(buffer, thirdFlag);
    connection.Read(buffer);
    return true;
}

bool CSCMRequestChangeConvertServerDBResp::Reset() {
    value = 0;
    flag = 0;
    secondValue = 0;
    return true;
}

bool CSCMRequestChangeConvertServerDBResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqU32(value);
    buffer.WriteReqU8(flag);
    buffer.WriteReqU16(secondValue);
    return true;
}

bool CSCMRequestChangeConvertServerDBResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqU32(buffer, value);
    ReadReqU8(buffer, flag);
    ReadReqU16(buffer, secondValue);
    return true;
}

bool CSCMRequestConvertServerDBStatusResp::Reset() {
    text.Clear();
    value = 0;
    return true;
}

bool CSCMRequestConvertServerDBStatusResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(text);
    buffer.WriteReqU32(value);
    return true;
}

bool CSCMRequestConvertServerDBStatusResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, text);
    ReadReqU32(buffer, value);
    return true;
}

bool CSCMRequestEndConvertServerDBProcess::Reset() {
    flag = 0;
    return true;
}

bool CSCMRequestEndConvertServerDBProcess::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(flag);
    connection.Write(buffer);
    return true;
}

bool CSCMRequestEndConvertServerDBProcess::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, flag);
    connection.Read(buffer);
    return true;
}

bool CSCMRequestConvertMainline::Reset() {
    value = 0xFFFFFFFFu;
    flag = 1;
    return true;
}

bool CSCMRequestConvertMainline::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(text);
    buffer.WriteReqU32(value);
    buffer.WriteReqU8(flag);
    return true;
}

bool CSCMRequestConvertMainline::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, text);
    ReadReqU32(buffer, value);
    ReadReqU8(buffer, flag);
    return true;
}

bool RegisterDatabaseMessages() {
    return CQMMessageFactory::Register(kDatabaseMessages);
}
