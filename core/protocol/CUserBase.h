#pragma once
// The summary of a person who may log in, as a list of users carries it, and its sorted list.
// The full user (COVUser.h) derives from it.

#include <cstdint>

#include "core/containers/CItemToTrackList.h"
#include "core/text/CQMString.h"

class CQMReqBuffer;

class CUserBase : public CItemToTrack {
public:
    // The type code whose bytes read "brsu".
    static constexpr uint32_t kTypeCode = FourCC('u', 's', 'r', 'b');

    CUserBase();

    // The record header, then first, last and login name, flag 0, text A, flags 1 and 2, the
    // number, flags 3, 5, 6 (GetAccountFlag), 4 and 7, the initials, texts B and C, flag 8.
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;
    // Users have no record name of their own: "--Not Set--" (see GetFullName).
    const char* GetName(CQMString& out) const override;
    virtual uint8_t GetAccountFlag(uint32_t ignored) const;

    // First name, initials, last name with a blank between the parts present; last-name-first
    // gives "Last, First Initials".
    void GetFullName(CQMString& out, uint16_t lastNameFirst) const;

    CQMString firstName;
    CQMString lastName;
    CQMString loginName;
    CQMString middleInitials;
    CQMString textA, textB, textC;  // carried
    uint32_t number = 0;            // carried
    // Carried; flag 6 is the account flag.
    uint8_t flags[9] = {0, 1, 0, 0, 1, 1, 0, 0, 1};

protected:
    // What both user forms open and close with: the record header and the three names; flags
    // 4 and 7, the initials, texts B and C, flag 8.
    void WriteNames(CQMReqBuffer& buffer) const;
    void ReadNames(CQMReqBuffer& buffer);
    void WriteClosing(CQMReqBuffer& buffer) const;
    void ReadClosing(CQMReqBuffer& buffer);
};

// Owns its users, ordered by the record list's own comparisons.
class CUserBaseList : public CItemToTrackList {
public:
    CUserBaseList() : CUserBaseList(CUserBase::kTypeCode) {}

    CItemToTrack* NewItem() const override { return new CUserBase; }
    CItemToTrackList* NewEmptyList() const override { return new CUserBaseList; }

    CQMString textA, textB;  // carried by the list, not on the wire

protected:
    explicit CUserBaseList(uint32_t tag) : CItemToTrackList(tag) {}
};
