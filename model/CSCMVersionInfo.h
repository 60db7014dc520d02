#pragma once
// The versions of a repository file as the server reports them in the file's property
// answer: number, two texts shown beside it, how the version came about (inherited, promoted
// or rebased) and the version it was inherited from.

#include <cstdint>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/WireForms.h"

class CQMReqBuffer;

// Bits of CSCMVersionInfo::flags.
enum VersionInfoFlags : uint16_t {
    kVersionInherited = 0x1,
    kVersionPromotedWithoutMerge = 0x2,
    kVersionPromotedWithMerge = 0x4,
    kVersionRebasedWithoutMerge = 0x8,
    kVersionRebasedWithMerge = 0x10,
};

// No record header: a version is not a stored record of its own.
class CSCMVersionInfo {
public:
    // Every member at its default.
    static constexpr uint32_t kMinWireBytes = 47;

    CSCMVersionInfo() = default;
    virtual ~CSCMVersionInfo() = default;
    CSCMVersionInfo(const CSCMVersionInfo&) = delete;
    CSCMVersionInfo& operator=(const CSCMVersionInfo&) = delete;

    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    // The version number in decimal.
    CQMString GetVersionText() const;
    // The line the file's property listing shows for this version: the number, "  (", the
    // first text with the version it was inherited from, ")(", the second text and how the
    // version came about, then a line feed. Of the promote and rebase bits the lowest set one
    // names it.
    void AppendListingLine(CQMString& out) const;

    // Set by every Read; 0 until then.
    uint32_t version = 0;
    CQMString firstText;
    uint32_t valueA = 0xFFFFFFFFu;  // carried
    COVDateTime date;               // carried
    uint16_t flags = 0;             // VersionInfoFlags
    CQMString secondText;
    uint32_t valueB = 0xFFFFFFFFu;  // carried
    // Meaningful when kVersionInherited is set.
    uint32_t inheritedFrom = 0xFFFFFFFFu;
    uint32_t valueC = 0xFFFFFFFFu;  // carried
    uint32_t valueD = 0;            // carried
    uint32_t valueE = 1;            // carried
};

// A file's versions in the order read; never sorted.
class CSCMVersionInfoList : public OwningList<CSCMVersionInfo, LList> {};

// i32 count (-1 for no list), then each version. True.
bool WriteVersionInfoList(CQMReqBuffer& buffer, const CSCMVersionInfoList* list);
// Empties the list first. False for the absent count (the list stays empty); otherwise
// appends the versions in wire order. True.
bool ReadVersionInfoList(CQMReqBuffer& buffer, CSCMVersionInfoList& list);
