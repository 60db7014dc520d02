/*
 * Moves a repository's security properties between memory and a request buffer. The properties
 * object writes its own four members and then hands over to its two lists, each of which sends its
 * name and then its items. Fields carry no tags, so each Read has to take them in exactly the
 * order and widths its Write used.
 */
#include "model/CRepositorySecurityProperties.h"

#include "core/protocol/CQMReqBuffer.h"

void CRepositorySecurityEditItem::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(firstNumber);
    buffer.WriteReqU32(id);
    buffer.WriteReqString(name);
    buffer.WriteReqU32(secondNumber);
    buffer.WriteReqBool(firstFlag);
    buffer.WriteReqBool(secondFlag);
}

void CRepositorySecurityEditItem::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, firstNumber);
    ReadReqU32(buffer, id);
    ReadReqString(buffer, name);
    ReadReqU32(buffer, secondNumber);
    ReadReqBool(buffer, firstFlag);
    ReadReqBool(buffer, secondFlag);
}

void CRepositorySecurityEditItemList::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(listName);
    WriteObjectList<CRepositorySecurityEditItem>(*this, buffer);
}

void CRepositorySecurityEditItemList::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, listName);
    // ReadNewItems appends, so without this a second Read into the same object would keep the old
    // items in front of the new ones.
    DeleteAll();
    ReadNewItems<CRepositorySecurityEditItem>(buffer, *this,
                                              CRepositorySecurityEditItem::kMinWireBytes, false);
}

void CRepositorySecurityProperties::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(kind);
    buffer.WriteReqString(name);
    buffer.WriteReqU32(id);
    buffer.WriteReqBool(flag);
    firstList.Write(buffer);
    secondList.Write(buffer);
}

void CRepositorySecurityProperties::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, kind);
    ReadReqString(buffer, name);
    ReadReqU32(buffer, id);
    ReadReqBool(buffer, flag);
    firstList.Read(buffer);
    secondList.Read(buffer);
}
