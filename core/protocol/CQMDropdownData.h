#pragma once
// The shared library's list of choices: pairs of a 32-bit id and a display name, with one
// selected position (1-based, -1 for none). It travels in the connect, server options,
// property and log-message answers and in database connection records, and renders itself as
// the option elements of an HTML selection list.
//
// Wire form: u32 count (0xFFFFFFFF for no list, and nothing follows), u32 selected
// (0xFFFFFFFF for none), then per pair the u32 id and the name as a string.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/text/CQMString.h"

class CQMReqBuffer;

class CQMDropdownData {
public:
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kEnd = -1;  // an insert position: at the end (as is 0x7FFFFFFF)
    static constexpr int32_t kGreyStyle = 2;

    CQMDropdownData() = default;
    virtual ~CQMDropdownData();
    CQMDropdownData(const CQMDropdownData&) = delete;
    CQMDropdownData& operator=(const CQMDropdownData&) = delete;

    virtual void Clear();
    // Clears the selection when it is this position; the selection is not moved otherwise.
    virtual void RemoveAt(uint32_t position);
    virtual uint32_t Add(uint32_t id, const char* name);
    virtual uint32_t Add(uint32_t id, const CQMString& name);
    // The name text's encoding is detected as any 8-bit text; returns the position used.
    virtual uint32_t InsertAt(int32_t position, uint32_t id, const char* name);
    virtual uint32_t InsertAt(int32_t position, uint32_t id, const CQMString& name);
    // Behind every name that does not sort after the new one, ignoring case.
    virtual uint32_t AddSorted(uint32_t id, const char* name);
    virtual uint32_t AddSorted(uint32_t id, const CQMString& name);
    // With an id out: whether the id was there; without one: whether the name was.
    virtual bool GetAt(uint32_t position, uint32_t* id, CQMString& name) const;
    virtual bool GetIdAt(uint32_t position, uint32_t* id) const;
    // The stored name itself; out is cleared first.
    virtual bool GetNameAt(uint32_t position, const CQMString** out) const;
    virtual uint32_t GetCount() const { return ids.GetCount(); }
    virtual bool Write(CQMReqBuffer& buffer) const;
    // Appends what it reads (readers read into a new list); false for the absent count.
    virtual bool Read(CQMReqBuffer& buffer);
    virtual void AppendFrom(const CQMDropdownData* other);
    virtual uint32_t FindId(uint32_t id) const;
    // The last pair whose name is equal ignoring case; 0 when none.
    virtual uint32_t FindName(const char* name) const;
    virtual uint32_t FindName(const CQMString& name) const;
    virtual int32_t GetSelected() const { return selected; }
    virtual void SetSelected(int32_t position) { selected = position; }
    virtual void ClearSelected() { selected = kNone; }
    // GetNameById with the id's four bytes in reverse order.
    virtual bool GetNameByIdSwapped(uint32_t id, CQMString& name) const;
    virtual bool GetNameById(uint32_t id, CQMString& name) const;
    virtual bool GetIdByName(const CQMString& name, uint32_t* id) const;
    virtual bool SetNameAt(uint32_t position, const CQMString& name);
    virtual bool SetIdAt(uint32_t position, uint32_t id);

    // Options marked selected by the ids of the selection (by the selected position when the
    // selection is empty), with values.
    virtual void RenderSelectedOptions(CQMString& out, const CAdvDynamicArray* selection) const;
    virtual void RenderOptions(CQMString& out, CQMString* selectedName, bool selectedOnly,
                               bool withValues) const;
    // A pair whose id is the group id opens an option group labelled with its name.
    virtual void RenderOptionGroups(CQMString& out, CQMString* selectedName, bool selectedOnly,
                                    bool withValues, uint32_t groupId) const;
    virtual void RenderOptionsWithoutValues(CQMString& out, CQMString* selectedName,
                                            bool selectedOnly) const;
    // styleKind kGreyStyle greys the options; a prefix gives each option an id attribute.
    virtual void RenderMarkedOptions(CQMString& out, const CAdvDynamicArray* selection,
                                     int32_t styleKind, bool withValues,
                                     const char* idPrefix) const;
    // The double quote, >, < and the apostrophe as entities (the ampersand stays), and back.
    virtual void EscapeNames();
    virtual void UnescapeNames();
    // Each CR LF in a name becomes a single CR.
    virtual void CollapseCrLf();
    virtual void ReplaceInNames(const char* find, const char* replacement);
    virtual void ReplaceInNames(const CQMString& find, const CQMString& replacement);
    // The target becomes a copy through a serialization buffer.
    virtual void CopyTo(CQMDropdownData& target) const;
    virtual CQMDropdownData* Clone() const;

    // The absent form for no list.
    static bool WriteList(CQMReqBuffer& buffer, const CQMDropdownData* list);
    uint32_t GetTotalNameSize() const { return totalNameSize; }

private:
    CQMString* NameAt(uint32_t position) const;
    uint32_t InsertOwned(int32_t position, uint32_t id, CQMString* name);
    uint32_t AddSortedOwned(uint32_t id, CQMString* name);
    void RecountTotal();
    // One option element; the label pairs of a group are not options.
    void AppendOption(CQMString& out, uint32_t position, bool isSelected, bool withValues,
                      int32_t styleKind, const char* idPrefix) const;
    void RenderPlain(CQMString& out, CQMString* selectedName, bool selectedOnly, bool withValues,
                     const uint32_t* groupId) const;
    void ReserveOutput(CQMString& out) const;

    int32_t selected = kNone;
    CAdvDynamicArray ids{sizeof(uint32_t)};
    LList names;  // owned CQMString pointers
    uint32_t totalNameSize = 0;
};

// Reads an optional list into a new object; an absent list leaves null.
void ReadOptionalDropdownData(CQMDropdownData** out, CQMReqBuffer& buffer);
