#pragma once
// One connection to a project of the issue tracker, as the server keeps them: the key by which
// the add and check-in commands find it is its name. The tracker login never travels in it.
// Wire form: record header, str name, str server address, u32 port, str database name,
// u32 database id, u32 extra value.

#include <cstdint>
#include <memory>

#include "core/text/CQMString.h"
#include "model/CSCMItemToTrackList.h"

class CQMReqBuffer;

class CSCMQMDatabaseConfiguration : public CItemToTrack {
public:
    static constexpr uint32_t kMinWireBytes = kHeaderBytes + 4 * 6;

    CSCMQMDatabaseConfiguration() = default;

    void Write(CQMReqBuffer& buffer) const override;
    // A field the body no longer holds reads as 0 or empty.
    void Read(CQMReqBuffer& buffer) override;
    const char* GetName(CQMString& out) const override;
    const CQMString* GetNameString() const override { return &name; }

    // Becomes a copy of other, record id and flags included, by a write/read round trip.
    CSCMQMDatabaseConfiguration& CopyFrom(const CSCMQMDatabaseConfiguration& other);
    // The six fields, texts byte for byte; record id and flags are not compared.
    bool IsEqual(const CSCMQMDatabaseConfiguration& other) const;
    bool IsDifferent(const CSCMQMDatabaseConfiguration& other) const { return !IsEqual(other); }
    // Name, server address and database name set, a database id of 1 or more and a port that
    // is not negative.
    bool IsComplete() const;
    CSCMQMDatabaseConfiguration* Clone() const override;

    void SetName(const CQMString& text) { name = text; }
    void SetServerAddress(const CQMString& text) { serverAddress = text; }
    int32_t SetServerPort(int32_t value) { return serverPort = value; }
    void SetDatabaseName(const CQMString& text) { databaseName = text; }
    int32_t SetDatabaseId(int32_t value) { return databaseId = value; }
    uint32_t SetExtraValue(uint32_t value) { return extraValue = value; }
    const CQMString& GetConnectionName() const { return name; }
    const CQMString& GetServerAddress() const { return serverAddress; }
    int32_t GetServerPort() const { return serverPort; }
    const CQMString& GetDatabaseName() const { return databaseName; }
    int32_t GetDatabaseId() const { return databaseId; }
    uint32_t GetExtraValue() const { return extraValue; }

private:
    CQMString name;
    CQMString serverAddress;
    int32_t serverPort = 0;
    CQMString databaseName;
    int32_t databaseId = 0;
    uint32_t extraValue = 0;  // carried, compared and copied
};

// The connections in the order of the answer (appending does not sort); sorted explicitly, by
// name ignoring case unless told otherwise. On the wire: i32 count (-1 for no list), then each
// connection.
class CSCMQMDatabaseConfigurationList : public CSCMItemToTrackList {
public:
    enum Column : uint32_t { kColumnName = 1, kColumnDatabaseName = 2 };

    CSCMQMDatabaseConfigurationList();

    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override;
    uint16_t GetGrowBy() const override { return 3; }
    CItemToTrack* NewItem() const override { return new CSCMQMDatabaseConfiguration; }
    CItemToTrackList* NewEmptyList() const override { return new CSCMQMDatabaseConfigurationList; }

    // Takes the connection and puts it last; false for none.
    bool Append(std::unique_ptr<CSCMQMDatabaseConfiguration> connection);
    // 1-based; null for a bad index.
    CSCMQMDatabaseConfiguration* GetAt(uint32_t index) const;
    // Removes the entry that is this very object (not an equal one), deleting it when asked.
    bool Remove(CSCMQMDatabaseConfiguration* connection, bool deleteIt);
    // The array's removal by position stays reachable beside it.
    using CSCMItemToTrackList::Remove;
    // Appends the connections read behind those the list holds; false for the count -1.
    bool Read(CQMReqBuffer& buffer) override;
    // Empties other and fills it with copies of this list's connections.
    void CopyTo(CSCMQMDatabaseConfigurationList& other) const;
};

// Column 1 name, 2 database name (ignoring case, a missing text first), 23456 record id.
int32_t CompareConnectionsByColumn(const CSCMQMDatabaseConfiguration& a,
                                   const CSCMQMDatabaseConfiguration& b, uint32_t column);
