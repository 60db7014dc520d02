#include "model/CSCMQMDatabaseConfiguration.h"

#include "core/containers/FieldComparisons.h"
#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMQMDatabaseConfiguration::Write(CQMReqBuffer& buffer) const {
    CItemToTrack::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqString(serverAddress);
    buffer.WriteReqI32(serverPort);
    buffer.WriteReqString(databaseName);
    buffer.WriteReqI32(databaseId);
    buffer.WriteReqU32(extraValue);
}

void CSCMQMDatabaseConfiguration::Read(CQMReqBuffer& buffer) {
    CItemToTrack::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqString(buffer, serverAddress);
    ReadReqI32(buffer, serverPort);
    ReadReqString(buffer, databaseName);
    ReadReqI32(buffer, databaseId);
    ReadReqU32(buffer, extraValue);
}

const char* CSCMQMDatabaseConfiguration::GetName(CQMString& out) const {
    out = name;
    return out.GetText();
}

CSCMQMDatabaseConfiguration& CSCMQMDatabaseConfiguration::CopyFrom(
    const CSCMQMDatabaseConfiguration& other) {
    if (&other != this) CopyObjectThroughBuffer(other, *this);
    return *this;
}

bool CSCMQMDatabaseConfiguration::IsEqual(const CSCMQMDatabaseConfiguration& other) const {
    return CQMString::Equals(&name, &other.name) &&
           CQMString::Equals(&serverAddress, &other.serverAddress) &&
           serverPort == other.serverPort &&
           CQMString::Equals(&databaseName, &other.databaseName) &&
           databaseId == other.databaseId && extraValue == other.extraValue;
}

bool CSCMQMDatabaseConfiguration::IsComplete() const {
    return !name.IsEmpty() && !serverAddress.IsEmpty() && !databaseName.IsEmpty() &&
           databaseId >= 1 && serverPort >= 0;
}

CSCMQMDatabaseConfiguration* CSCMQMDatabaseConfiguration::Clone() const {
    return CloneThroughBuffer(*this);
}

int32_t CompareConnectionsByColumn(const CSCMQMDatabaseConfiguration& a,
                                   const CSCMQMDatabaseConfiguration& b, uint32_t column) {
    switch (column) {
        case CSCMQMDatabaseConfigurationList::kColumnName:
            return CompareStringFieldsNoCase(a.GetConnectionName(), b.GetConnectionName());
        case CSCMQMDatabaseConfigurationList::kColumnDatabaseName:
            return CompareStringFieldsNoCase(a.GetDatabaseName(), b.GetDatabaseName());
        case CItemToTrackList::kRecordIdColumn: {
            const uint32_t x = uint32_t(a.GetId()), y = uint32_t(b.GetId());
            return x < y ? -1 : x > y ? 1 : 0;
        }
        default:
            return 0;
    }
}

CSCMQMDatabaseConfigurationList::CSCMQMDatabaseConfigurationList()
    : CSCMItemToTrackList(CItemToTrack::FourCC('q', 'm', 'd', 'b')) {
    SetSort(0, kAscending, kNoColumn, kAscending);
}

int32_t CSCMQMDatabaseConfigurationList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                                         const CItemToTrack* b) const {
    if (!a || !b) return 0;
    return CompareConnectionsByColumn(*static_cast<const CSCMQMDatabaseConfiguration*>(a),
                                      *static_cast<const CSCMQMDatabaseConfiguration*>(b), column);
}

int32_t CSCMQMDatabaseConfigurationList::Compare(uintptr_t a, uintptr_t b) const {
    return CompareWithNameFallback(reinterpret_cast<const CItemToTrack*>(a),
                                   reinterpret_cast<const CItemToTrack*>(b));
}

bool CSCMQMDatabaseConfigurationList::Append(std::unique_ptr<CSCMQMDatabaseConfiguration> c) {
    if (!c) return false;
    AppendPointer(static_cast<CItemToTrack*>(c.release()));
    return true;
}

CSCMQMDatabaseConfiguration* CSCMQMDatabaseConfigurationList::GetAt(uint32_t index) const {
    return static_cast<CSCMQMDatabaseConfiguration*>(RecordAt(index));
}

bool CSCMQMDatabaseConfigurationList::Remove(CSCMQMDatabaseConfiguration* connection,
                                             bool deleteIt) {
    if (!connection) return false;
    const uint32_t position = IndexOfPointer(static_cast<CItemToTrack*>(connection));
    if (!position) return false;
    LArray::Remove(1, position);
    if (deleteIt) delete connection;
    return true;
}

bool CSCMQMDatabaseConfigurationList::Read(CQMReqBuffer& buffer) {
    return ReadNewItems<CSCMQMDatabaseConfiguration>(
        buffer, *this, CSCMQMDatabaseConfiguration::kMinWireBytes, true);
}

void CSCMQMDatabaseConfigurationList::CopyTo(CSCMQMDatabaseConfigurationList& other) const {
    if (&other == this) return;
    other.DeleteAll();
    CopyObjectThroughBuffer(*this, other);
}
