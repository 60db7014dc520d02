#pragma once
// The link between the SCM server and the issue tracker: the server keeps the list of tracker
// connections and talks to the tracker with the tracker login the client passes along. The
// client sends FetchQMDatabaseConfigurationList (0x61B) to pick a connection by name; the
// other messages here are understood (the factory builds them) but never sent by the client.

#include <cstdint>

#include "core/protocol/CQMDropdownData.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CQMServerRequestResponse.h"
#include "core/text/CQMString.h"
#include "messages/OptionalMember.h"
#include "model/CSCMQMDatabaseConfiguration.h"
#include "model/CSCMQMDefectColumn.h"

// 0x617 and 0x619 share their body: the connection list's own wire form.
class CSCMConnectionListRequest : public CQMRequest {
public:
    explicit CSCMConnectionListRequest(MessageTypeId typeId) : CQMRequest(typeId) {}
    // Deletes the connections.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    // Appends the connections read.
    bool Read(CQMReqBuffer& buffer) override;

    CSCMQMDatabaseConfigurationList connections;
};

class CSCMRequestAddQMDatabaseConfigurations : public CSCMConnectionListRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x617;
    CSCMRequestAddQMDatabaseConfigurations() : CSCMConnectionListRequest(kTypeId) {}
};

class CSCMRequestSaveQMDatabaseConfigurations : public CSCMConnectionListRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x619;
    CSCMRequestSaveQMDatabaseConfigurations() : CSCMConnectionListRequest(kTypeId) {}
};

class CSCMRequestRemoveQMDatabaseConfigurations : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x618;
    CSCMRequestRemoveQMDatabaseConfigurations() : CQMRequest(kTypeId) {}
    bool Reset() override;
    // u8, str, the connection list
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t value = 0;
    CQMString text;
    CSCMQMDatabaseConfigurationList connections;
};

class CSCMRequestRemoveQMDatabaseConfigurationsResp : public CQMRequestResponse {
public:
    CSCMRequestRemoveQMDatabaseConfigurationsResp()
        : CQMRequestResponse(CSCMRequestRemoveQMDatabaseConfigurations::kTypeId) {}
    // The response base, opt connection list
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMQMDatabaseConfigurationList> connections;
};

class CSCMRequestFetchQMDatabaseConfiguration : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x61A;
    CSCMRequestFetchQMDatabaseConfiguration() : CQMRequest(kTypeId) {}
};

class CSCMRequestFetchQMDatabaseConfigurationResp : public CQMRequestResponse {
public:
    CSCMRequestFetchQMDatabaseConfigurationResp()
        : CQMRequestResponse(CSCMRequestFetchQMDatabaseConfiguration::kTypeId) {}
    // The response base, then the connection with no presence marker (an empty connection
    // when the answer holds none); reading always makes one.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMQMDatabaseConfiguration> connection;
};

class CSCMRequestFetchQMDatabaseConfigurationList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x61B;
    CSCMRequestFetchQMDatabaseConfigurationList() : CQMRequest(kTypeId) {}
};

class CSCMRequestFetchQMDatabaseConfigurationListResp : public CQMRequestResponse {
public:
    CSCMRequestFetchQMDatabaseConfigurationListResp()
        : CQMRequestResponse(CSCMRequestFetchQMDatabaseConfigurationList::kTypeId) {}
    // The response base, then the list with no presence marker (an empty list when the answer
    // holds none); reading always makes a list, empty for the count -1.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMQMDatabaseConfigurationList> connections;
};

class CSCMRequestFetchQMDatabasesFromQMServer : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x61C;
    CSCMRequestFetchQMDatabasesFromQMServer() : CQMRequest(kTypeId) {}
    bool Reset() override;
    // str, u32
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text;
    uint32_t value = 0;
};

class CSCMRequestFetchQMDatabasesFromQMServerResp : public CQMRequestResponse {
public:
    CSCMRequestFetchQMDatabasesFromQMServerResp()
        : CQMRequestResponse(CSCMRequestFetchQMDatabasesFromQMServer::kTypeId) {}
    // The response base, opt (id, name) pairs of the tracker's databases
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CQMDropdownData> databases;
};

class CSCMRequestFetchDefectFilterList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x669;
    CSCMRequestFetchDefectFilterList() : CQMRequest(kTypeId) {}
    // Wipes the password.
    ~CSCMRequestFetchDefectFilterList() override;
    // Empties the two login texts.
    bool Reset() override;
    // str user name, pwd password, the connection
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString userName;
    CQMString password;  // scrambled on the wire
    CSCMQMDatabaseConfiguration connection;
};

class CSCMRequestFetchDefectFilterListResp : public CQMServerRequestResponse {
public:
    CSCMRequestFetchDefectFilterListResp()
        : CQMServerRequestResponse(CSCMRequestFetchDefectFilterList::kTypeId) {}
    bool Reset() override;
    // The response base, u32 result value, u16 presence and the filter list
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMQMDefectFilterList> filters;
};

bool RegisterIssueTrackerLinkMessages();
