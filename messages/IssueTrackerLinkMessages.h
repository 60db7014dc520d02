#pragma once
// The link between the SCM server and the issue tracker: the server keeps the list of tracker
// connections and talks to the tracker with the tracker login the client passes along. The
// client sends FetchQMDatabaseConfigurationList (0x61B) to pick a connection by name; the
// other messages here are understood (the factory builds them) but never sent by the client.

#include <cstdint>

#include "core/containers/CItemToTrack.h"
#include "core/containers/LList.h"
#include "core/protocol/CAttachItemIdentifier.h"
#include "core/protocol/CQMDropdownData.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CQMServerRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "messages/OptionalMember.h"
#include "model/CSCMExpandedQMCoreItemRecord.h"
#include "model/CSCMQMDatabaseConfiguration.h"
#include "model/CSCMQMDefectColumn.h"

// The kinds of tracker items, as four characters in a u32 ("tcfd" on the wire for a defect).
enum TrackerItemKind : uint32_t {
    kTrackerDefect = CItemToTrack::FourCC('d', 'f', 'c', 't'),
    kTrackerRequirement = CItemToTrack::FourCC('r', 'q', 'm', 't'),
    kTrackerTestCase = CItemToTrack::FourCC('t', 's', 't', 'c'),
};

// The tracker items of one kind, for the add and check-in commands to find the user's item
// numbers in.
class CSCMRequestFetchQMCoreItemDataForAttach : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x612;
    CSCMRequestFetchQMCoreItemDataForAttach() : CQMRequest(kTypeId) {}
    // Wipes the tracker password.
    ~CSCMRequestFetchQMCoreItemDataForAttach() override;
    // Empties the login, makes the kind a defect, the u32 0 and the identifier list empty; the
    // connection stays.
    bool Reset() override;
    // str tracker user, pwd tracker password, the connection, u32 item kind, u32, the
    // identifier list
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString trackerUserName;
    CQMString trackerPassword;  // scrambled on the wire
    CSCMQMDatabaseConfiguration connection;
    uint32_t itemKind = kTrackerDefect;
    uint32_t value = 0;  // the commands send 0xFFFFFFFF
    CAttachItemIdentifierList identifiers;
};

class CSCMRequestFetchQMCoreItemDataForAttachResp : public CQMServerRequestResponse {
public:
    CSCMRequestFetchQMCoreItemDataForAttachResp()
        : CQMServerRequestResponse(CSCMRequestFetchQMCoreItemDataForAttach::kTypeId) {}
    bool Reset() override;
    // The response base, u32 result value, the item list (no presence marker; reading always
    // makes one), u16 presence and a string list, u16 presence and the two renamable names
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CSCMExpandedQMCoreItemRecordList> items;
    uint8_t itemsReadAbsent = 0;            // the list came as the absent count
    OptionalMember<CQMStringList> strings;  // carried
    OptionalMember<CSCMQMDefectRenamableFields> renamableFields;
};

class CSCMRequestFetchFullQMCoreItemDataForQMProIntegration : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x666;
    CSCMRequestFetchFullQMCoreItemDataForQMProIntegration() : CQMRequest(kTypeId) {}
    // Wipes the password.
    ~CSCMRequestFetchFullQMCoreItemDataForQMProIntegration() override;
    // The kind a defect, both texts empty.
    bool Reset() override;
    // u32 item kind, str user name, pwd password, the connection
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t itemKind = kTrackerDefect;
    CQMString userName;
    CQMString password;  // scrambled on the wire
    CSCMQMDatabaseConfiguration connection;
};

class CSCMRequestFetchFullQMCoreItemDataForQMProIntegrationResp : public CQMServerRequestResponse {
public:
    CSCMRequestFetchFullQMCoreItemDataForQMProIntegrationResp()
        : CQMServerRequestResponse(CSCMRequestFetchFullQMCoreItemDataForQMProIntegration::kTypeId) {
    }
    bool Reset() override;
    // The response base, u32 result value, u32array numbers, the item list, then with a u16
    // presence each: the filter list, the column settings, the two renamable names
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CAdvDynamicArray numbers;  // u32 elements, carried
    OptionalMember<CSCMExpandedQMCoreItemRecordList> items;
    uint8_t itemsReadAbsent = 0;  // the list came as the absent count
    OptionalMember<CSCMQMDefectFilterList> filters;
    OptionalMember<CSCMQMDefectColumnUserSettings> columns;
    OptionalMember<CSCMQMDefectRenamableFields> renamableFields;
};

// 0x617 and 0x619 share their body: the connection list's own wire form.
class CSCMConnectionListRequest : public CQMRequest {
public:
    explicit CSCMConnectionListRequest(MessageTypeId type) : CQMRequest(type) {}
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
