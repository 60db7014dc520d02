#pragma once
// The server's record of one caching proxy server, with the sortable list that the proxy
// administration messages carry. Only the name, the port and the record id mean anything to
// this library; every other member belongs to the server and is carried as read.

#include <cstdint>

#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMItemToTrackList.h"

class CQMReqBuffer;

// The settings part of a proxy server record. On its own it writes and reads only these
// fields; through a CSCMProxyServerItem it writes and reads the whole item.
class CSCMProxyServerSettings {
public:
    static constexpr uint16_t kDefaultPort = 4901;
    // The settings part with every member at its default.
    static constexpr uint32_t kMinWireBytes = 45;

    CSCMProxyServerSettings() = default;
    virtual ~CSCMProxyServerSettings() = default;
    CSCMProxyServerSettings(const CSCMProxyServerSettings&) = delete;
    CSCMProxyServerSettings& operator=(const CSCMProxyServerSettings&) = delete;

    // str name, u16 port, f64 value A, f64 value B, f64 value C, u8 flag A, u16 number, date,
    // u8 flag B, u8 flag C, u8 flag D.
    virtual void Read(CQMReqBuffer& buffer);
    virtual void Write(CQMReqBuffer& buffer) const;

    CQMString name;
    uint16_t port = kDefaultPort;
    // Values A and C are held in single precision and travel widened to doubles.
    float valueA = 0.5f;
    double valueB = 0.0;
    float valueC = 0.0f;
    uint8_t flagA = 0;
    uint16_t number = 0;
    COVDateTime date;
    uint8_t flagB = 0;
    uint8_t flagC = 0;
    uint8_t flagD = 1;

protected:
    void ReadSettings(CQMReqBuffer& buffer);
    void WriteSettings(CQMReqBuffer& buffer) const;
};

class CSCMProxyServerItem : public CItemToTrack, public CSCMProxyServerSettings {
public:
    // A new item: the record header, the settings part and the item's fields at their
    // defaults.
    static constexpr uint32_t kMinWireBytes =
        CItemWithDBRecordId::kHeaderBytes + CSCMProxyServerSettings::kMinWireBytes + 61;

    // The third date is the moment of construction (UTC).
    CSCMProxyServerItem();

    // The record header, the settings part, then str text A, str text B, u16 number, date
    // first date, u32 count, f64 value D, f64 value E, strlist texts, date second date, date
    // third date. These override both bases: written or read through its settings part, an
    // item still writes or reads all of itself.
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CSCMProxyServerItem* Clone() const override;
    const char* GetName(CQMString& out) const override;
    const CQMString* GetNameString() const override { return &name; }

    CQMString textA;
    CQMString textB;
    uint16_t itemNumber = 0;
    COVDateTime firstDate;
    uint32_t count = 0;
    double valueD = 0.0;
    double valueE = 0.0;
    CQMStringList texts;
    COVDateTime secondDate;
    COVDateTime thirdDate;
};

// Owning, ordered by record id (ascending); items with equal ids by name.
class CSCMProxyServerItemList : public CSCMItemToTrackList {
public:
    static constexpr uint32_t kListTypeTag = 1;
    enum Column : uint32_t { kColumnName = 1 };

    CSCMProxyServerItemList();

    CItemToTrack* NewItem() const override { return new CSCMProxyServerItem; }
    CItemToTrackList* NewEmptyList() const override { return new CSCMProxyServerItemList; }
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    // 1 the name ignoring case, 23456 the record id (unsigned); any other column is equal.
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override;
    // False for the count -1 (nothing more read). Otherwise the items, appended in wire order
    // behind those the list holds; the list is neither emptied nor sorted.
    bool Read(CQMReqBuffer& buffer) override;

    CSCMProxyServerItem* ProxyAt(uint32_t index) const {
        return static_cast<CSCMProxyServerItem*>(RecordAt(index));
    }
    // Takes ownership; a null item is not added.
    void Append(std::unique_ptr<CSCMProxyServerItem> item);
};
