#pragma once
// The administration of the server's own database: locking it (0x69C), keeping relational
// database connection definitions (add or edit 0x6C8, get 0x6C9, list 0x6CA, delete 0x6CB,
// test 0x6CC), listing the databases on such a connection (0x6CF), converting the server's
// database to another back end (start 0x6D0, status 0x6D1, end 0x6D2) and converting a
// mainline (0x6D3). The client never sends these; the factory builds them when they arrive
// and the serving side writes the same bodies. A connection definition is data only: nothing
// here opens a connection with it. The numbered fields are carried, not interpreted.

#include <cstdint>

#include "core/protocol/CQMDbRDBMSConnection.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMStringList.h"
#include "messages/RecordIdRequests.h"
#include "messages/TextRequests.h"
#include "model/CDbRepository.h"

// str, str, u8 (0), u16 (0).
class CSCMRequestLockDatabase : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x69C;
    CSCMRequestLockDatabase() : CQMRequest(kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    uint8_t flag = 0;
    uint16_t value = 0;
};

// str x3, the database repositories (i32 count, -1 reads as none; kept by order), strlist.
class CSCMRequestLockDatabaseResp : public CQMRequestResponse {
public:
    CSCMRequestLockDatabaseResp() : CQMRequestResponse(CSCMRequestLockDatabase::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    CDbRepositoryList repositories;
    CQMStringList texts;
};

// The body of the requests that are one connection definition.
class ConnectionRequest : public CQMRequest {
public:
    explicit ConnectionRequest(MessageTypeId type) : CQMRequest(type) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMDbRDBMSConnection connection;
};

class CSCMRequestAddEditRDBMSConnection : public ConnectionRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6C8;
    CSCMRequestAddEditRDBMSConnection() : ConnectionRequest(kTypeId) {}
};

// u32 connection record id, str.
class CSCMRequestGetRDBMSConnection : public RecordIdTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6C9;
    CSCMRequestGetRDBMSConnection() : RecordIdTextRequest(kTypeId) {}
};

// The connection, strlist.
class CSCMRequestGetRDBMSConnectionResp : public CQMRequestResponse {
public:
    CSCMRequestGetRDBMSConnectionResp()
        : CQMRequestResponse(CSCMRequestGetRDBMSConnection::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMDbRDBMSConnection connection;
    CQMStringList texts;
};

// No body.
class CSCMRequestGetRDBMSConnectionList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6CA;
    CSCMRequestGetRDBMSConnectionList() : CQMRequest(kTypeId) {}
};

// The connections (i32 count, -1 reads as none), strlist.
class CSCMRequestGetRDBMSConnectionListResp : public CQMRequestResponse {
public:
    CSCMRequestGetRDBMSConnectionListResp()
        : CQMRequestResponse(CSCMRequestGetRDBMSConnectionList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMDbRDBMSConnectionList connections;
    CQMStringList texts;
};

// u32 connection record id.
class CSCMRequestDeleteRDBMSConnection : public RecordIdRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6CB;
    CSCMRequestDeleteRDBMSConnection() : RecordIdRequest(kTypeId) {}
};

class CSCMRequestTestRDBMSConnection : public ConnectionRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6CC;
    CSCMRequestTestRDBMSConnection() : ConnectionRequest(kTypeId) {}
};

// u32 (1), str.
class CSCMRequestTestRDBMSConnectionResp : public CQMRequestResponse {
public:
    CSCMRequestTestRDBMSConnectionResp()
        : CQMRequestResponse(CSCMRequestTestRDBMSConnection::kTypeId) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value = 1;
    CQMString text;
};

// str.
class CSCMRequestGetAvailVelmarinDbsForRDBMS : public OneTextRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6CF;
    CSCMRequestGetAvailVelmarinDbsForRDBMS() : OneTextRequest(kTypeId) {}
};

// strlist, strlist, str, str.
class CSCMRequestGetAvailVelmarinDbsForRDBMSResp : public CQMRequestResponse {
public:
    CSCMRequestGetAvailVelmarinDbsForRDBMSResp()
        : CQMRequestResponse(CSCMRequestGetAvailVelmarinDbsForRDBMS::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMStringList firstTexts;
    CQMStringList secondTexts;
    CQMString firstText;
    CQMString secondText;
};

// u8 (0), u8 (1), u8 (0), the connection.
class CSCMRequestChangeConvertServerDB : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6D0;
    CSCMRequestChangeConvertServerDB() : CQMRequest(kTypeId) { Reset(); }
    // The three bytes only.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t firstFlag = 0;
    uint8_t secondFlag = 1;
    uint8_t thirdFlag = 0;
    CQMDbRDBMSConnection connection;
};

// u32 (0), u8 (0), u16 (0).
class CSCMRequestChangeConvertServerDBResp : public CQMRequestResponse {
public:
    CSCMRequestChangeConvertServerDBResp()
        : CQMRequestResponse(CSCMRequestChangeConvertServerDB::kTypeId) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value = 0;
    uint8_t flag = 0;
    uint16_t secondValue = 0;
};

// No body.
class CSCMRequestConvertServerDBStatus : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6D1;
    CSCMRequestConvertServerDBStatus() : CQMRequest(kTypeId) {}
};

// str, u32 (0).
class CSCMRequestConvertServerDBStatusResp : public CQMRequestResponse {
public:
    CSCMRequestConvertServerDBStatusResp()
        : CQMRequestResponse(CSCMRequestConvertServerDBStatus::kTypeId) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    uint32_t value = 0;
};

// u8 (0), the connection.
class CSCMRequestEndConvertServerDBProcess : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6D2;
    CSCMRequestEndConvertServerDBProcess() : CQMRequest(kTypeId) {}
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t flag = 0;
    CQMDbRDBMSConnection connection;
};

// str, u32 (0xFFFFFFFF), u8 (1).
class CSCMRequestConvertMainline : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6D3;
    CSCMRequestConvertMainline() : CQMRequest(kTypeId) {}
    // The number and the flag; the text stays.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    uint32_t value = 0xFFFFFFFFu;
    uint8_t flag = 1;
};

// Adds the database family to the message factory.
bool RegisterDatabaseMessages();
