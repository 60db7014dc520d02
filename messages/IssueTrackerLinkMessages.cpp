#include "messages/IssueTrackerLinkMessages.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMMessageFactory.h"
#include "messages/PasswordField.h"

namespace {

const MessageFactoryEntry kIssueTrackerLinkMessages[] = {
    {CSCMRequestFetchQMCoreItemDataForAttach::kTypeId, false,
     "CSCMRequestFetchQMCoreItemDataForAttach",
     &ConstructMessage<CSCMRequestFetchQMCoreItemDataForAttach>},
    {CSCMRequestFetchQMCoreItemDataForAttach::kTypeId, true,
     "CSCMRequestFetchQMCoreItemDataForAttachResp",
     &ConstructMessage<CSCMRequestFetchQMCoreItemDataForAttachResp>},
    {CSCMRequestFetchFullQMCoreItemDataForQMProIntegration::kTypeId, false,
     "CSCMRequestFetchFullQMCoreItemDataForQMProIntegration",
     &ConstructMessage<CSCMRequestFetchFullQMCoreItemDataForQMProIntegration>},
    {CSCMRequestFetchFullQMCoreItemDataForQMProIntegration::kTypeId, true,
     "CSCMRequestFetchFullQMCoreItemDataForQMProIntegrationResp",
     &ConstructMessage<CSCMRequestFetchFullQMCoreItemDataForQMProIntegrationResp>},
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

// The tracker answers mark their optional objects with a u16: 1 written, any non-zero read.
template <class T, class WriteFn>
void WriteMarked(CQMReqBuffer& buffer, const OptionalMember<T>& member, WriteFn write) {
    buffer.WriteReqU16(member.Get() ? 1 : 0);
    if (member.Get()) write(buffer, *member.Get());
}

template <class T, class ReadFn>
void ReadMarked(CQMReqBuffer& buffer, OptionalMember<T>& member, ReadFn read) {
    member.Drop();
    uint16_t present = 0;
    ReadReqU16(buffer, present);
    if (!present) return;
    auto made = std::make_unique<T>();
    read(buffer, *made);
    member.Own(std::move(made));
}

void WriteRenamable(CQMReqBuffer& buffer, const CSCMQMDefectRenamableFields& fields) {
    fields.Write(buffer);
}

void ReadRenamable(CQMReqBuffer& buffer, CSCMQMDefectRenamableFields& fields) {
    ReadReqString(buffer, fields.first);
    ReadReqString(buffer, fields.second);
}

// The item list has no presence marker: none goes out as the absent count, and reading
// always makes a list (empty for that count). A list read from the absent count goes out as
// it came, so an answer passed on keeps its bytes.
void WriteItems(CQMReqBuffer& buffer, const OptionalMember<CSCMExpandedQMCoreItemRecordList>& items,
                bool readAbsent) {
    const CSCMExpandedQMCoreItemRecordList* list = items.Get();
    if (list && list->GetCount() == 0 && readAbsent) list = nullptr;
    CSCMExpandedQMCoreItemRecordList::Write(buffer, list);
}

// True when the list came as the absent count.
bool ReadItems(CQMReqBuffer& buffer, OptionalMember<CSCMExpandedQMCoreItemRecordList>& items) {
    auto made = std::make_unique<CSCMExpandedQMCoreItemRecordList>();
    const bool absent = !made->Read(buffer);
    items.Own(std::move(made));
    return absent;
}

}  // namespace

CSCMRequestFetchQMCoreItemDataForAttach::~CSCMRequestFetchQMCoreItemDataForAttach() {
    WipePassword(trackerPassword);
}

bool CSCMRequestFetchQMCoreItemDataForAttach::Reset() {
    trackerUserName.Clear();
    WipePassword(trackerPassword);
    itemKind = kTrackerDefect;
    value = 0;
    identifiers.DeleteAll();
    return true;
}

bool CSCMRequestFetchQMCoreItemDataForAttach::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqString(trackerUserName);
    WritePasswordField(buffer, trackerPassword);
    connection.Write(buffer);
    buffer.WriteReqU32(itemKind);
    buffer.WriteReqU32(value);
    identifiers.Write(buffer);
    return true;
}

bool CSCMRequestFetchQMCoreItemDataForAttach::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, trackerUserName);
    ReadPasswordField(buffer, trackerPassword);
    connection.Read(buffer);
    ReadReqU32(buffer, itemKind);
    ReadReqU32(buffer, value);
    identifiers.DeleteAll();
    identifiers.Read(buffer);
    return true;
}

bool CSCMRequestFetchQMCoreItemDataForAttachResp::Reset() {
    items.Drop();
    itemsReadAbsent = 0;
    strings.Drop();
    renamableFields.Drop();
    return CQMServerRequestResponse::Reset();
}

bool CSCMRequestFetchQMCoreItemDataForAttachResp::Write(CQMReqBuffer& buffer) {
    CQMServerRequestResponse::Write(buffer);
    WriteItems(buffer, items, itemsReadAbsent != 0);
    WriteMarked(buffer, strings,
                [](CQMReqBuffer& b, const CQMStringList& l) { CQMStringList::Write(b, &l); });
    WriteMarked(buffer, renamableFields, WriteRenamable);
    return true;
}

bool CSCMRequestFetchQMCoreItemDataForAttachResp::Read(CQMReqBuffer& buffer) {
    CQMServerRequestResponse::Read(buffer);
    itemsReadAbsent = ReadItems(buffer, items) ? 1 : 0;
    ReadMarked(buffer, strings,
               [](CQMReqBuffer& b, CQMStringList& l) { CQMStringList::Read(b, l); });
    ReadMarked(buffer, renamableFields, ReadRenamable);
    return true;
}

CSCMRequestFetchFullQMCoreItemDataForQMProIntegration::
    ~CSCMRequestFetchFullQMCoreItemDataForQMProIntegration() {
    WipePassword(password);
}

bool CSCMRequestFetchFullQMCoreItemDataForQMProIntegration::Reset() {
    itemKind = kTrackerDefect;
    userName.Clear();
    WipePassword(password);
    return true;
}

bool CSCMRequestFetchFullQMCoreItemDataForQMProIntegration::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(itemKind);
    buffer.WriteReqString(userName);
    WritePasswordField(buffer, password);
    connection.Write(buffer);
    return true;
}

bool CSCMRequestFetchFullQMCoreItemDataForQMProIntegration::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, itemKind);
    ReadReqString(buffer, userName);
    ReadPasswordField(buffer, password);
    connection.Read(buffer);
    return true;
}

bool CSCMRequestFetchFullQMCoreItemDataForQMProIntegrationResp::Reset() {
    numbers.RemoveAll();
    items.Drop();
    itemsReadAbsent = 0;
    filters.Drop();
    columns.Drop();
    renamableFields.Drop();
    return CQMServerRequestResponse::Reset();
}

bool CSCMRequestFetchFullQMCoreItemDataForQMProIntegrationResp::Write(CQMReqBuffer& buffer) {
    CQMServerRequestResponse::Write(buffer);
    WriteReqArray(buffer, numbers);
    WriteItems(buffer, items, itemsReadAbsent != 0);
    WriteMarked(buffer, filters, [](CQMReqBuffer& b, const CSCMQMDefectFilterList& l) {
        WriteDefectFilterList(b, &l);
    });
    WriteMarked(buffer, columns,
                [](CQMReqBuffer& b, const CSCMQMDefectColumnUserSettings& c) { c.Write(b); });
    WriteMarked(buffer, renamableFields, WriteRenamable);
    return true;
}

bool CSCMRequestFetchFullQMCoreItemDataForQMProIntegrationResp::Read(CQMReqBuffer& buffer) {
    CQMServerRequestResponse::Read(buffer);
    ReadReqArray(buffer, numbers);
    itemsReadAbsent = ReadItems(buffer, items) ? 1 : 0;
    ReadMarked(buffer, filters,
               [](CQMReqBuffer& b, CSCMQMDefectFilterList& l) { ReadDefectFilterList(b, l); });
    ReadMarked(buffer, columns,
               [](CQMReqBuffer& b, CSCMQMDefectColumnUserSettings& c) { c.Read(b); });
    ReadMarked(buffer, renamableFields, ReadRenamable);
    return true;
}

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

CSCMRequestFetchDefectFilterList::~CSCMRequestFetchDefectFilterList() {
    WipePassword(password);
}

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

bool CSCMRequestFetchDefectFilterListResp::Write(CQMReqBuffer& buffer) {
    CQMServerRequestResponse::Write(buffer);
    WriteMarked(buffer, filters, [](CQMReqBuffer& b, const CSCMQMDefectFilterList& l) {
        WriteDefectFilterList(b, &l);
    });
    return true;
}

bool CSCMRequestFetchDefectFilterListResp::Read(CQMReqBuffer& buffer) {
    CQMServerRequestResponse::Read(buffer);
    ReadMarked(buffer, filters,
               [](CQMReqBuffer& b, CSCMQMDefectFilterList& l) { ReadDefectFilterList(b, l); });
    return true;
}

bool RegisterIssueTrackerLinkMessages() {
    return CQMMessageFactory::Register(kIssueTrackerLinkMessages);
}
