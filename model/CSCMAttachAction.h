#pragma once
// A request to attach one file to one item of the issue tracker, carried with the add and
// check-in requests and inside recorded changelist operations; the server carries it out.
// The tracker password travels in it: it is never shown, and it is wiped when replaced or
// destroyed.

#include <cstdint>
#include <memory>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMQMDatabaseConfiguration.h"
#include "model/WireForms.h"

class CQMReqBuffer;

// The kind of a tracker item: a four-character code (on the wire as its little-endian u32,
// so 'dfct' travels as the bytes "tcfd").
enum IssueItemType : uint32_t {
    kIssueItemDefect = 0x64666374u,       // 'dfct'
    kIssueItemRequirement = 0x72716D74u,  // 'rqmt'
    kIssueItemTestCase = 0x74737463u,     // 'tstc'
};

class CSCMAttachAction {
public:
    // Every member at its default: the smallest body an action can have.
    static constexpr uint32_t kMinWireBytes =
        3 * 4 + CSCMQMDatabaseConfiguration::kMinWireBytes + 3 * 4 + 4 + 9 + 2 * 4 + 4 + 1 + 2 * 4;

    CSCMAttachAction() = default;
    virtual ~CSCMAttachAction();
    CSCMAttachAction(const CSCMAttachAction&) = delete;
    CSCMAttachAction& operator=(const CSCMAttachAction&) = delete;

    // The members in table order, the connection by its own form (record header included).
    void Write(CQMReqBuffer& buffer) const;
    // A short body reads as zero values, empty texts and an invalid date.
    void Read(CQMReqBuffer& buffer);
    // Every member of the source (onto itself: nothing changes). The command layer copies a
    // template action per file and sets the copy's file path.
    void CopyFrom(const CSCMAttachAction& source);
    // The old password is wiped before the new one takes its place.
    void SetTrackerPassword(const CQMString& password);
    const CQMString& GetTrackerPassword() const { return trackerPassword; }

    uint32_t itemType = kIssueItemDefect;  // IssueItemType
    uint32_t itemKey = 0;                  // copied from the item record; carried
    uint32_t itemNumber = 0;               // as users know it
    CSCMQMDatabaseConfiguration connection;
    CQMString trackerLogin;
    CQMString filePath;                  // set per file when a template action is applied
    uint32_t firstValue = 0;             // carried
    COVDateTime date;                    // carried
    CQMString comment;                   // text added to the item
    CQMString text;                      // carried
    uint32_t secondValue = 0;            // carried
    uint8_t flag = 0;                    // carried
    uint32_t thirdValue = 0xFFFFFFFFu;   // carried
    uint32_t fourthValue = 0xFFFFFFFFu;  // carried

private:
    CQMString trackerPassword;
};

// Owned actions in insertion order.
class CSCMAttachActionList : public OwningList<CSCMAttachAction, LList> {
public:
    // 0xFFFFFFFF for no list; else the count and each action. True.
    static bool Write(CQMReqBuffer& buffer, const CSCMAttachActionList* list);
    bool Write(CQMReqBuffer& buffer) const { return Write(buffer, this); }
    // Appends the actions read behind those the list holds; false for the absent count.
    bool Read(CQMReqBuffer& buffer);
    CSCMAttachAction* ActionAt(uint32_t position) const { return Entry(position); }
};
