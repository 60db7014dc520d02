#pragma once
// The full user record: the user summary's names and flags plus dates, phone numbers, e-mail
// addresses, the password history (secret: never logged or shown) and the other names that
// count as this user. Its wire form is its own, not the summary's followed by more.

#include <cstdint>
#include <memory>

#include "core/protocol/COldPassword.h"
#include "core/protocol/CPhoneNumber.h"
#include "core/protocol/CUserBase.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"

class CQMReqBuffer;

class COVUser : public CUserBase {
public:
    // The type code whose bytes read "susl".
    static constexpr uint32_t kTypeCode = FourCC('l', 's', 'u', 's');

    // The second date is the moment the record is made.
    COVUser();

    // Every list that is missing goes out as the absent list (-1). The number, flags 3, 5 and
    // 6, the line-end flag and text F are not on the wire; Read leaves them as they are.
    void Write(CQMReqBuffer& buffer) const override;
    // Makes each missing list and empties the lists it has before reading them.
    void Read(CQMReqBuffer& buffer) override;
    COVUser* Clone() const override { return CreateCopy(); }
    // True when first, last and login name are all set; otherwise false with the text of the
    // last missing kind of name.
    bool Validate(CQMString& error, uint32_t a, uint32_t b, uint32_t c) const override;

    // A new user filled through the wire form.
    COVUser* CreateCopy() const;
    // Whether the other names hold the text, case ignored.
    bool StringListContains(const char* text) const;

    CQMString textD, textE;  // carried
    // With normalizeLineEnds set, Write sends every CR LF of it as LF.
    CQMString multiLineText;
    CQMString numberListText = "1,2,3";            // carried
    COVDateTime firstDate, secondDate, thirdDate;  // carried
    uint8_t flag9 = 0;                             // carried
    uint32_t number2 = 0xFFFFFFFFu;                // carried
    uint32_t number3 = 0;                          // carried
    std::unique_ptr<CPhoneNumberList> phoneNumbers;
    std::unique_ptr<CEmailList> emailAddresses;
    std::unique_ptr<COldPasswordList> passwordHistory;
    CQMStringList otherNames;
    uint8_t normalizeLineEnds = 0;
    CQMString textF;  // not on the wire
};

class COVUserList : public CUserBaseList {
public:
    COVUserList() : CUserBaseList(COVUser::kTypeCode) {}

    CItemToTrack* NewItem() const override { return new COVUser; }
    CItemToTrackList* NewEmptyList() const override { return new COVUserList; }
    // The primary column alone, turned round when descending: no secondary column and no
    // tie-break on the record id.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    // Columns 1 to 6: first, last and login name, texts A, B and C; the record id column; any
    // other column the full name, first name first. Texts compare ignoring case.
    int32_t CompareByColumn(uint32_t column, const CItemToTrack* a,
                            const CItemToTrack* b) const override;

    COVUser* UserAt(uint32_t index) const { return static_cast<COVUser*>(RecordAt(index)); }
};
