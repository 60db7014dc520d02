#pragma once
// Change notifications: which server object changed (id and a four-character kind), how (a
// change type) and, for folders and documents, more detail. The list coalesces as it takes
// notifications in, so that a client sees a short summary per object: one that adds nothing
// to an earlier one for the same object is dropped, one that supersedes it takes its place,
// and folder notifications merge by fixed rules.
//
// Wire forms: u32 object id, u32 kind, u16 change type, u32 extra id; a folder adds four u32;
// a document adds u32 values 1, 2, 5, 3, 4 and two u32 arrays (u32 count, the values). The
// list is a u32 count (0xFFFFFFFF for none), then per notification its kind as the class code
// and its own form.

#include <cstdint>

#include "core/containers/CItemToTrack.h"
#include "core/containers/LList.h"

class CQMReqBuffer;

class CChangeNotification {
public:
    static constexpr uint32_t kFolder = CItemToTrack::FourCC('f', 'o', 'l', 'd');
    static constexpr uint32_t kDocument = CItemToTrack::FourCC('r', 'd', 'm', 't');
    static constexpr uint32_t kRequirement = CItemToTrack::FourCC('r', 'q', 'm', 't');

    CChangeNotification() = default;
    virtual ~CChangeNotification() = default;

    virtual bool IsEqual(const CChangeNotification& other) const;
    virtual void Write(CQMReqBuffer& buffer) const;
    virtual void Read(CQMReqBuffer& buffer);
    // A copy of the same class through the wire form.
    virtual CChangeNotification* Clone() const;
    // Takes the incoming notification's state into this one; false when they do not merge.
    virtual bool Merge(const CChangeNotification&) { return false; }

    int16_t GetChangeType() const { return int16_t(changeType); }

    uint32_t objectId = 0xFFFFFFFFu;
    uint32_t kind = 0;
    uint16_t changeType = 0;
    uint32_t extraId = 0xFFFFFFFFu;
};

class CFolderChangeNotification : public CChangeNotification {
public:
    bool IsEqual(const CChangeNotification& other) const override;
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    CChangeNotification* Clone() const override;
    bool Merge(const CChangeNotification& incoming) override;

    uint32_t folderValue1 = 0xFFFFFFFFu;
    uint32_t folderValue2 = 0xFFFFFFFFu;
    uint32_t folderValue3 = 0xFFFFFFFFu;
    uint32_t folderValue4 = 0xFFFFFFFFu;
};

class CDocumentChangeNotification : public CChangeNotification {
public:
    CDocumentChangeNotification() { extraId = 0; }

    // Values 3 and 4 are not compared; the arrays are compared over this one's items.
    bool IsEqual(const CChangeNotification& other) const override;
    void Write(CQMReqBuffer& buffer) const override;
    // The arrays keep the order of the wire.
    void Read(CQMReqBuffer& buffer) override;
    CChangeNotification* Clone() const override;

    uint32_t documentValue1 = 0xFFFFFFFFu;
    uint32_t documentValue2 = 0xFFFFFFFFu;
    uint32_t documentValue3 = 0xFFFFFFFFu;
    uint32_t documentValue4 = 0;
    uint32_t documentValue5 = 0;
    CAdvDynamicArray idsA{sizeof(uint32_t)};
    CAdvDynamicArray idsB{sizeof(uint32_t)};
};

// Owned notifications in arrival order, coalesced; never null.
class CChangeNotificationList : public LList {
public:
    CChangeNotificationList() = default;
    ~CChangeNotificationList() override { DeleteAll(); }

    CChangeNotification* NotificationAt(uint32_t index) const {
        return static_cast<CChangeNotification*>(PointerAt(index));
    }
    void DeleteAll() { DeleteListItemsUnchecked<CChangeNotification>(*this); }
    // Takes ownership: drops, replaces or merges as the rules say, else appends. False (the
    // notification deleted) only when it cannot be added.
    bool Add(CChangeNotification* incoming);

    static bool WriteList(CQMReqBuffer& buffer, const CChangeNotificationList* list);
    // Adds what it reads through Add; false for the absent count.
    bool Read(CQMReqBuffer& buffer);
};
