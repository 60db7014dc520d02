#pragma once
// One file of a repository as the property answer describes it in full: its check-outs,
// versions, history events, the paths it is shared to, its last rename and its custom field
// values; and the sortable file list of a repository record.

#include <cstdint>
#include <memory>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMCheckoutInfo.h"
#include "model/CSCMCustomFieldValue.h"
#include "model/CSCMEvent.h"
#include "model/CSCMVersionInfo.h"
#include "model/WireForms.h"

class CQMReqBuffer;
class CRepositoryObj;

// Bits of CRepositoryFile::flags; other bits are carried unchanged.
enum RepositoryFileFlags : uint32_t {
    kRepositoryFileBranched = 0x1,
    kRepositoryFileShared = 0x2,
    kRepositoryFileShareBase = 0x4,
};

enum KeywordExpansion : int8_t {
    kKeywordExpansionDefault = 0,
    kKeywordExpansionOff = 1,
    kKeywordExpansionOn = 2,
};

// The archive name of a file at its last rename, and when that was.
struct RepositoryFileRename {
    CQMString archiveName;
    COVDateTime renamedAt;
};

class CRepositoryFile : public CItemWithDBRecordId {
public:
    // A new file: the record header, every member at its default, every optional member
    // absent and no versions.
    static constexpr uint32_t kMinWireBytes = 59;

    CRepositoryFile() = default;

    // The record header, then the members in order; each optional member behind a presence
    // byte (the share paths only when there is at least one).
    void Write(CQMReqBuffer& buffer) const override;
    // Drops the optional members held, then reads them anew where the wire has them.
    void Read(CQMReqBuffer& buffer) override;

    // The time of the last rename; an unset moment when the file has none.
    const COVDateTime& GetLastRenamedDate() const;
    // A shared file's first share path (its share base); null when the file is not shared or
    // the list is absent or empty.
    const CQMString* GetShareBasePath() const;
    // The last rename's archive name when there is one, else the name.
    const CQMString& GetArchiveName() const;

    uint32_t flags = 0;  // RepositoryFileFlags
    CQMString name;
    uint8_t fileType = 0;         // FileTypeCode
    int8_t keywordExpansion = 0;  // KeywordExpansion; any other value is unknown
    uint32_t size = 0;
    COVDateTime lastModified;
    COVDateTime lastCheckin;
    CQMString currentVersion;  // decimal text
    std::unique_ptr<CSCMCheckoutInfoList> checkouts;
    CSCMVersionInfoList versions;
    std::unique_ptr<CSCMEventList> events;
    // Repository paths of the file's shares, as the server names them: texts to show.
    std::unique_ptr<CQMStringList> sharePaths;
    std::unique_ptr<RepositoryFileRename> lastRename;
    std::unique_ptr<CSCMCustomFieldValueList> customFieldValues;
    uint32_t firstNumber = 1;             // carried
    uint32_t secondNumber = 0xFFFFFFFFu;  // carried

    // The repository whose file list holds this file; set when the tree is linked. Not owned,
    // never on the wire.
    CRepositoryObj* repository = nullptr;
};

// The files of a repository record, with the settings of their order.
class CRepositoryFileList : public OwningList<CRepositoryFile> {
public:
    enum Column : int32_t {
        kNoColumn = -1,
        kColumnName = 1,
        kColumnFileType = 2,
        kColumnSize = 3,
        kColumnVersion = 4,
        kColumnLastModified = 5,
        kColumnLastCheckin = 6,
        kColumnRecordId = 7,
        kColumnArchiveName = 8,
        kColumnRecordIdSort = 23456,
    };
    // Any other value is ascending.
    static constexpr uint8_t kDescending = 2;

    // The absent list is the count 0xFFFFFFFF alone; else the count, the case byte (1 or 0)
    // and the files. True.
    static bool Write(const CRepositoryFileList* list, CQMReqBuffer& buffer);
    // Deletes the files first. False for the absent count; otherwise the case byte and the
    // files in wire order. Reading at least one file makes the primary order ascending.
    bool Read(CQMReqBuffer& buffer);

    // By the primary column, then the secondary one (the name when none is set and the
    // primary column is not the name), each reversed when its direction is descending.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    // One column of two files: -1, 0 or 1; 0 for a column that names no key.
    int32_t CompareRepositoryFileColumn(int32_t column, const CRepositoryFile& a,
                                        const CRepositoryFile& b) const;

    uint8_t primaryDirection = 1;
    uint8_t secondaryDirection = 1;
    int8_t primaryColumn = kColumnName;
    int8_t secondaryColumn = kNoColumn;
    // 0 compares names ignoring case.
    uint8_t caseSensitive = 0;
};
