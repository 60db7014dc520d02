#pragma once
// The owning list of strings that travels in many messages (repository paths, user names, file
// extensions, custom-field list items): insertion order, 1-based positions.

#include <cstdint>

#include "core/containers/LList.h"

class CQMReqBuffer;
class CQMString;

class CQMStringList : public COVGrowList {
public:
    CQMStringList() = default;
    // Deletes every string.
    ~CQMStringList() override;

    // The string at a 1-based position, or null.
    CQMString* StringAt(uint32_t position) const {
        return static_cast<CQMString*>(PointerAt(position));
    }

    // A new string from 8-bit text of unstated encoding (classified as CQMString's constructor
    // does); false for a null text or when the list refused the item.
    bool AddText(const char* text);
    // A copy of the string; true when appended.
    bool AddString(const CQMString& s);
    // AddText of each string of the other list; true when every one was appended (a string
    // without data is a failure; the rest are still appended).
    bool AddAll(const CQMStringList& other);
    // Removes and deletes the string there; true when there was one.
    bool RemoveAt(uint32_t position);
    // Deletes every string, then appends a copy of each of the other list's.
    void Assign(const CQMStringList& other);
    // Deletes every string and empties the list.
    void DeleteAll();

    // A string equal to the UTF-8 text by CompareUtf8 (no limit); false for a null text.
    bool ContainsUtf8(const char* text, bool ignoreCase) const;
    // ContainsUtf8 ignoring case, the text taken as UTF-8 when well-formed, else as
    // ISO-8859-1 (never as Windows-1252); false for a null text.
    bool ContainsText(const char* text) const;

    // Appends the strings to out (which is not cleared): the first one as it is, even empty;
    // every later non-empty one after the separator ("\r\n" when null). Returns how many were
    // taken.
    uint32_t Join(CQMString& out, const char* separator) const;
    // Join with " and " when pairWithAnd is set and exactly two strings are not empty, else
    // with ", ".
    uint32_t JoinWithAnd(CQMString& out, bool pairWithAnd) const;

    // Wire form: a u32 count (0xFFFFFFFF for a null list), then the strings.
    static bool Write(CQMReqBuffer& buffer, const CQMStringList* list);
    // Appends the strings read after those the list already holds. An absent list (count
    // 0xFFFFFFFF) gives false and leaves the list as it was; a count larger than the message
    // body reads nothing, and no more strings are read than the bytes left can hold.
    static bool Read(CQMReqBuffer& buffer, CQMStringList& list);
};
