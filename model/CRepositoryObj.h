#pragma once
// One repository as the property answer describes it: its files, its sub-repositories (each a
// full repository record, to any depth), its issue-tracker integration settings and its
// events. Reading the root of a tree links it: files know their repository, sub-repositories
// their parent, and settings that a tree shares pass down from the root.

#include <cstdint>
#include <memory>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CRepositoryFile.h"
#include "model/CSCMEvent.h"
#include "model/CSCMQMProRepositoryIntegration.h"
#include "model/WireForms.h"

class CQMReqBuffer;
class CRepositoryObj;

// Bits of CRepositoryObj::attributes; other bits are carried unchanged.
enum RepositoryAttributeFlags : uint32_t { kRepositoryCaseSensitive = 0x1 };

// What reading a repository tree keeps of its file records.
enum class RepositoryFileRecords : uint8_t {
    Kept,
    // Each file record is read in full, exactly as when kept, and let go: every file list of
    // the tree stays empty while the rest of the tree reads as it would. For a reader that
    // wants only the repositories' own members from a tree of any number of files.
    Dropped,
};

// The direct sub-repositories of a repository, ordered by name, one per name.
class CRepositoryObjList : public OwningList<CRepositoryObj> {
public:
    // Any other value is ascending.
    static constexpr uint8_t kDescending = 2;
    // Sub-repositories nested deeper than this are not read: what follows them in the body is
    // taken as read, so that a body cannot drive the reader's recursion without bound.
    static constexpr uint32_t kMaxDepth = 64;

    // The absent list is the count 0xFFFFFFFF alone; else the count, the case byte (1 or 0)
    // and the repositories. True.
    static bool Write(const CRepositoryObjList* list, CQMReqBuffer& buffer);
    // Deletes the repositories first. False for the absent count; otherwise the case byte
    // and the repositories, each at its sorted place; a repeated name is dropped.
    bool Read(CQMReqBuffer& buffer);

    // Halving when the order is ascending and the list holds more than 10 repositories,
    // else a walk from the first; names compare under the list's case mode.
    CRepositoryObj* FindByName(const CQMString& name) const;
    // By name under the list's case mode; reversed when the direction is descending.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    uint16_t GetGrowBy() const override { return 5; }

    uint8_t direction = 1;
    // 0 compares names ignoring case.
    uint8_t caseSensitive = 0;

private:
    friend class CRepositoryObj;
    bool ReadAtDepth(CQMReqBuffer& buffer, uint32_t depth, RepositoryFileRecords files);
};

class CRepositoryObj : public CItemWithDBRecordId {
public:
    // A new repository: the record header and every member at its default, empty lists.
    static constexpr uint32_t kMinWireBytes = 70;
    // The kind whose wire form carries kindValue.
    static constexpr uint8_t kKindWithValue = 2;

    CRepositoryObj() = default;

    // The record header, then the members in order; the root marker is 1 when the
    // repository has no parent.
    void Write(CQMReqBuffer& buffer) const override;
    // Drops the files, sub-repositories and events held first. A root marker links the tree
    // read from this repository.
    void Read(CQMReqBuffer& buffer) override;
    // Read, keeping the file records of the tree or not.
    void ReadTree(CQMReqBuffer& buffer, RepositoryFileRecords files);

    // Copies the name into out and gives its text; null without a string.
    const char* GetName(CQMString* out) const;
    // Links the tree below this repository: the parent (null for the root) passes its
    // inherited number and its case-sensitive bit down, every file learns its repository and
    // every sub-repository its parent.
    void SetParent(CRepositoryObj* newParent);
    CRepositoryObj* GetParent() const { return parent; }
    // Direct sub-repositories that are not deleted.
    uint32_t CountSubRepositories() const;
    // The settings in force: this repository's own, or, while it inherits, those of the
    // nearest ancestor that does not (the root's when all of them do).
    const CSCMQMProRepositoryIntegration& GetEffectiveQMProIntegration() const;
    bool IsCaseSensitive() const { return (attributes & kRepositoryCaseSensitive) != 0; }

    CQMString name;
    uint32_t inheritedNumber = 0;  // carried; linking passes the parent's down
    // Shown as the repository's archive directory: a text, never a path opened here.
    CQMString archiveDirectory;
    uint32_t furtherNumber = 0xFFFFFFFFu;  // carried
    CQMString comment;
    uint32_t attributes = 0;  // RepositoryAttributeFlags
    CRepositoryFileList files;
    CRepositoryObjList subRepositories;
    uint8_t inheritIntegration = 1;
    CSCMQMProRepositoryIntegration integration;
    std::unique_ptr<CSCMEventList> events;
    COVDateTime lastRenamed;
    uint8_t kind = 1;                  // carried
    uint32_t kindValue = 0xFFFFFFFFu;  // carried; on the wire only for kKindWithValue

private:
    friend class CRepositoryObjList;
    void ReadAtDepth(CQMReqBuffer& buffer, uint32_t depth, RepositoryFileRecords files);

    // Not owned, never on the wire.
    CRepositoryObj* parent = nullptr;
};

// The repository record of a property answer: nothing of its own.
class CRepositoryObjStub : public CRepositoryObj {};

// Files of the repository that are not deleted; when recursive, plus those of every
// sub-repository that is not deleted, to any depth.
uint32_t CountNonDeletedItems(const CRepositoryObj& repository, bool recursive);
