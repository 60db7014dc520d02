#include "messages/IssueTrackerLinkMessages.h"

#include "core/protocol/CQMMessageFactory.h"
#include "messages/PasswordField.h"

namespace {

const MessageFactoryEntry kIssueTrackerLinkMessages[] = {
    {CSCMRequestAddQMDatabaseConfigurations::kTypeId, false,
     "CSCMRequestAddQMDatabaseConfigurations",
     &ConstructMessage<CSCMRequestAddQMDatabaseConfigurations>},
    {CSCMRequestRemoveQMDatabaseConfigurations::kTypeId, false,
     "CSCMRequestRemoveQMDatabaseConfigurations",
     &ConstructMessage<CSCMRequestRemoveQMDatabaseConfigurations>},
    {CSCMRequestRemoveQMDatabaseConfigurations::kTypeId, true,
     "CSCMRequestRemoveQMDatabaseConfigurationsResp",
     &ConstructMessage<CSCMRequestRemoveQMDatabaseConfigurationsResp>},
    {CSCMRequestSaveQMDatabaseConfigurations::kTypeId, false,
     "CSCMRequestSaveQMDatabaseConfigurations",
     &ConstructMessage<CSCMRequestSaveQMDatabaseConfigurations>},
    {CSCMRequestFetchQMDatabaseConfiguration::kTypeId, false,
     "CSCMRequestFetchQMDatabaseConfiguration",
     &ConstructMessage<CSCMRequestFetchQMDatabaseConfiguration>},
    {CSCMRequestFetchQMDatabaseConfiguration::kTypeId, true,
     "CSCMRequestFetchQMDatabaseConfigurationResp",
     &ConstructMessage<CSCMRequestFetchQMDatabaseConfigurationResp>},
    {CSCMRequestFetchQMDatabaseConfigurationList::kTypeId, false,
     "CSCMRequestFetchQMDatabaseConfigurationList",
     &ConstructMessage<CSCMRequestFetchQMDatabaseConfigurationList>},
    {CSCMRequestFetchQMDatabaseConfigurationList::kTypeId, true,
     "CSCMRequestFetchQMDatabaseConfigurationListResp",
     &ConstructMessage<CSCMRequestFetchQMDatabaseConfigurationListResp>},
    {CSCMRequestFetchQMDatabasesFromQMServer::kTypeId, false,
     "CSCMRequestFetchQMDatabasesFromQMServer",
     &ConstructMessage<CSCMRequestFetchQMDatabasesFromQMServer>},
    {CSCMRequestFetchQMDatabasesFromQMServer::kTypeId, true,
     "CSCMRequestFetchQMDatabasesFromQMServerResp",
     &ConstructMessage<CSCMRequestFetchQMDatabasesFromQMServerResp>},
    {CSCMRequestFetchDefectFilterList::kTypeId, false, "CSCMRequestFetchDefectFilterList",
     &ConstructMessage<CSCMRequestFetchDefectFilterList>},
    {CSCMRequestFetchDefectFilterList::kTypeId, true, "CSCMRequestFetchDefectFilterListResp",
     &ConstructMessage<CSCMRequestFetchDefectFilterListResp>},
};

void WriteConnections(CQMReqBuffer& buffer, const CSCMQMDatabaseConfigurationList& list) {
    list.Write(buffer);
}

bool ReadConnections(CQMReqBuffer& buffer, CSCMQMDatabaseConfigurationList& list) {
    list.Read(buffer);
    return true;
}

}  // namespace

bool CSCMConnectionListRequest::Reset() {
    connections.DeleteAll();
    return true;
}

bool CSCMConnectionListRequest::Write(CQMReqBuffer& buffer) {
    connections.Write(buffer);
    return true;
}

bool CSCMConnectionListRequest::Read(CQMReqBuffer& buffer) {
    connections.Read(buffer);
    return true;
}

bool CSCMRequestRemoveQMDatabaseConfigurations::Reset() {
    value = 0;
    text.Clear();
    connections.DeleteAll();
    return true;
}

bool CSCMRequestRemoveQMDatabaseConfigurations::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU8(value);
    buffer.WriteReqString(text);
    connections.Write(buffer);
    return true;
}

bool CSCMRequestRemoveQMDatabaseConfigurations::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, value);
    ReadReqString(buffer, text);
    connections.Read(buffer);
    return true;
}

bool CSCMRequestRemoveQMDatabaseConfigurationsResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    connections.WriteTo(buffer, WriteConnections);
    return true;
}

bool CSCMRequestRemoveQMDatabaseConfigurationsResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    connections.ReadFrom(buffer, ReadConnections);
    return true;
}

bool CSCMRequestFetchQMDatabaseConfigurationResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    if (connection.Get()) {
        connection.Get()->Write(buffer);
    } else {
        CSCMQMDatabaseConfiguration().Write(buffer);
    }
    return true;
}

bool CSCMRequestFetchQMDatabaseConfigurationResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    auto made = std::make_unique<CSCMQMDatabaseConfiguration>();
    made->Read(buffer);
    connection.Own(std::move(made));
    return true;
}

bool CSCMRequestFetchQMDatabaseConfigurationListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    if (connections.Get()) {
        connections.Get()->Write(buffer);
    } else {
        buffer.WriteReqU32(0);  // an empty list: what the reader makes of any answer
    }
    return true;
}

bool CSCMRequestFetchQMDatabaseConfigurationListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    auto made = std::make_unique<CSCMQMDatabaseConfigurationList>();
    made->Read(buffer);
    connections.Own(std::move(made));
    return true;
}

bool CSCMRequestFetchQMDatabasesFromQMServer::Reset() {
    text.Clear();
    value = 0;
    return true;
}

bool CSCMRequestFetchQMDatabasesFromQMServer::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(text);
    buffer.WriteReqU32(value);
    return true;
}

bool CSCMRequestFetchQMDatabasesFromQMServer::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, text);
    ReadReqU32(buffer, value);
    return true;
}

bool CSCMRequestFetchQMDatabasesFromQMServerResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    databases.WriteTo(buffer, [](CQMReqBuffer& b, const CQMDropdownData& d) { d.Write(b); });
    return true;
}

bool CSCMRequestFetchQMDatabasesFromQMServerResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    databases.ReadFrom(buffer, [](CQMReqBuffer& b, CQMDropdownData& d) {
        d.Read(b);
        return true;
    });
    return true;
}

CSCMRequestFetchDefectFilterList::~CSCMRequestFetchDefectFilterList() { WipePassword(password); }

bool CSCMRequestFetchDefectFilterList::Reset() {
    userName.Clear();
    WipePassword(password);
    return true;
}

bool CSCMRequestFetchDefectFilterList::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(userName);
    WritePasswordField(buffer, password);
    connection.Write(buffer);
    return true;
}

bool CSCMRequestFetchDefectFilterList::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, userName);
    ReadPasswordField(buffer, password);
    connection.Read(buffer);
    return true;
}

bool CSCMRequestFetchDefectFilterListResp::Reset() {
    filters.Drop();
    return CQMServerRequestResponse::Reset();
}

// The tracker answers mark their optional objects with a u16: 1 written, any non-zero read.
bool CSCMRequestFetchDefectFilterListResp::Write(CQMReqBuffer& buffer) {
    CQMServerRequestResponse::Write(buffer);
    buffer.WriteReqU16(filters.Get() ? 1 : 0);
    if (filters.Get()) WriteDefectFilterList(buffer, filters.Get());
    return true;
}

bool CSCMRequestFetchDefectFilterListResp::Read(CQMReqBuffer& buffer) {
    CQMServerRequestResponse::Read(buffer);
    filters.Drop();
    uint16_t present = 0;
    ReadReqU16(buffer, present);
    if (!present) return true;
    auto made = std::make_unique<CSCMQMDefectFilterList>();
    ReadDefectFilterList(buffer, *made);
    filters.Own(std::move(made));
    return true;
}

bool RegisterIssueTrackerLinkMessages() {
    return CQMMessageFactory::Register(kIssueTrackerLinkMessages);
}
