#include "core/protocol/COVUser.h"

#include <iterator>

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {

template <class List>
void ReadUserList(CQMReqBuffer& buffer, std::unique_ptr<List>& list) {
    if (!list) list = std::make_unique<List>();
    // Reading empties the list first; the absent count leaves it empty, and the rest of the
    // user is read all the same.
    list->Read(buffer);
}

int32_t CompareUnsigned(uint32_t a, uint32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

COVUser::COVUser()
    : phoneNumbers(std::make_unique<CPhoneNumberList>()),
      emailAddresses(std::make_unique<CEmailList>()),
      passwordHistory(std::make_unique<COldPasswordList>()) {
    typeCode = kTypeCode;
    secondDate.SetNowUtc();
}

void COVUser::Write(CQMReqBuffer& buffer) const {
    WriteNames(buffer);
    buffer.WriteReqString(textD);
    buffer.WriteReqStringNormalized(multiLineText, normalizeLineEnds != 0);
    buffer.WriteReqU8(flags[0]);
    firstDate.Write(buffer);
    buffer.WriteReqString(textA);
    buffer.WriteReqString(textE);
    buffer.WriteReqU8(flags[1]);
    buffer.WriteReqU8(flags[2]);
    buffer.WriteReqString(numberListText);
    secondDate.Write(buffer);
    buffer.WriteReqU8(flag9);
    buffer.WriteReqU32(number2);
    buffer.WriteReqU32(number3);
    WriteReqRecordList(phoneNumbers.get(), buffer);
    WriteReqRecordList(emailAddresses.get(), buffer);
    WriteReqRecordList(passwordHistory.get(), buffer);
    CQMStringList::Write(buffer, &otherNames);
    thirdDate.Write(buffer);
    WriteClosing(buffer);
}

void COVUser::Read(CQMReqBuffer& buffer) {
    ReadNames(buffer);
    ReadReqString(buffer, textD);
    ReadReqString(buffer, multiLineText);
    ReadReqU8(buffer, flags[0]);
    firstDate.Read(buffer);
    ReadReqString(buffer, textA);
    ReadReqString(buffer, textE);
    ReadReqU8(buffer, flags[1]);
    ReadReqU8(buffer, flags[2]);
    ReadReqString(buffer, numberListText);
    secondDate.Read(buffer);
    ReadReqU8(buffer, flag9);
    ReadReqU32(buffer, number2);
    ReadReqU32(buffer, number3);
    ReadUserList(buffer, phoneNumbers);
    ReadUserList(buffer, emailAddresses);
    ReadUserList(buffer, passwordHistory);
    otherNames.DeleteAll();
    CQMStringList::Read(buffer, otherNames);
    thirdDate.Read(buffer);
    ReadClosing(buffer);
}

COVUser* COVUser::CreateCopy() const {
    return CloneThroughBuffer(*this);
}

bool COVUser::Validate(CQMString& error, uint32_t, uint32_t, uint32_t) const {
    bool valid = true;
    if (firstName.IsEmpty() || lastName.IsEmpty()) {
        error =
            "Please enter a unique name for this user to distinguish her or him from other "
            "users.";
        valid = false;
    }
    if (loginName.IsEmpty()) {
        error = "Please enter a unique login name for this user.";
        valid = false;
    }
    return valid;
}

bool COVUser::StringListContains(const char* text) const {
    return otherNames.ContainsText(text);
}

int32_t COVUserList::Compare(uintptr_t x, uintptr_t y) const {
    const int32_t c = CompareByColumn(primaryColumn, reinterpret_cast<const CItemToTrack*>(x),
                                      reinterpret_cast<const CItemToTrack*>(y));
    return primaryDirection == kDescending ? -c : c;
}

int32_t COVUserList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                     const CItemToTrack* b) const {
    const auto* x = static_cast<const CUserBase*>(a);
    const auto* y = static_cast<const CUserBase*>(b);
    static const CQMString CUserBase::*const kTextColumns[] = {
        &CUserBase::firstName, &CUserBase::lastName, &CUserBase::loginName,
        &CUserBase::textA,     &CUserBase::textB,    &CUserBase::textC,
    };
    if (column >= 1 && column <= std::size(kTextColumns)) {
        const CQMString CUserBase::*field = kTextColumns[column - 1];
        return (x->*field).Compare(y->*field, true);
    }
    if (column == kRecordIdColumn) {
        return CompareUnsigned(uint32_t(x->GetId()), uint32_t(y->GetId()));
    }
    CQMString nameX, nameY;
    x->GetFullName(nameX, 0);
    y->GetFullName(nameY, 0);
    return nameX.Compare(nameY, true);
}
