#pragma once
// The settings with which one operation on a file or repository is carried out: the comment
// and the operation's switches. They travel inside the add, check-in, rename, remove,
// create-repository and copy requests, and a changelist keeps them for the operations it
// records (each changelist event class takes its options class as a second base).

#include <cstdint>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMCustomFieldValue.h"

class CQMReqBuffer;

// The operation of a recorded change: u32 in memory, u16 on the wire.
enum ChangelistOperation : uint32_t {
    kOperationNotSet = 0,
    kOperationAdd = 1,
    kOperationRemove = 2,
    kOperationRename = 3,
    kOperationGet = 4,
    kOperationCheckIn = 5,
    kOperationCheckOut = 6,
    kOperationUndoCheckOut = 7,
    kOperationCreateRepository = 8,
    kOperationHistory = 9,
    kOperationDifferences = 10,
    kOperationProperties = 11,
    kOperationCopy = 12,
};

// Every Read and Write of the options handles the base first, then the class's members in
// wire order, and answers true: a short body reads as zero values, empty texts and an invalid
// date. Bytes read into wider members are zero-extended, the u16 fields sign-extended.
class CSCMEventOptions {
public:
    CSCMEventOptions() = default;
    virtual ~CSCMEventOptions() = default;

    // u16 operation (its low 16 bits), then the comment.
    virtual bool Read(CQMReqBuffer& buffer);
    virtual bool Write(CQMReqBuffer& buffer) const;
    uint32_t GetKind() const { return operation; }

    uint32_t operation = kOperationNotSet;  // ChangelistOperation
    CQMString comment;

protected:
    explicit CSCMEventOptions(uint32_t op) : operation(op) {}
};

class CSCMAddEventOptions : public CSCMEventOptions {
public:
    CSCMAddEventOptions() : CSCMEventOptions(kOperationAdd) {}
    bool Read(CQMReqBuffer& buffer) override;
    bool Write(CQMReqBuffer& buffer) const override;

    uint8_t checkOut = 0;                   // -k
    uint8_t exclusive = 0;                  // -ke
    uint8_t skipGet = 0;                    // -g-
    uint32_t optionByte = 0;                // carried; one byte on the wire
    int32_t fileType = 0;                   // FileTypeCode; u16 on the wire
    COVDateTime modified;                   // of the local file
    uint8_t restoreRemoved = 0;             // -u
    uint8_t writable = 0;                   // -w
    CSCMCustomFieldValueList customValues;  // -f
    CQMString label;                        // -l
    uint8_t replaceLabel = 0;               // -o
    uint32_t stateId = 0;                   // -j
    uint32_t lastValue = 0xFFFFFFFFu;       // carried
};

class CSCMCheckInEventOptions : public CSCMEventOptions {
public:
    CSCMCheckInEventOptions() : CSCMEventOptions(kOperationCheckIn) {}
    bool Read(CQMReqBuffer& buffer) override;
    bool Write(CQMReqBuffer& buffer) const override;

    uint8_t keepCheckedOut = 0;        // -k
    uint8_t skipGet = 0;               // -g- or -d
    uint32_t optionByte = 0;           // carried; one byte on the wire
    CQMString label;                   // -l
    COVDateTime modified;              // of the local file
    uint8_t force = 0;                 // -f, or confirmed when asked
    uint8_t updateAlways = 0;          // -u
    uint8_t replaceLabel = 0;          // -o
    uint8_t writable = 0;              // -w
    uint8_t removeLocal = 0;           // -d
    uint32_t stateId = 0;              // -t
    CQMString firstText;               // carried
    CQMString secondText;              // carried
    uint32_t lastValue = 0xFFFFFFFFu;  // carried
};

// On the wire the two flags share one byte: bit 0 flag A, bit 1 flag B.
class CSCMRenameEventOptions : public CSCMEventOptions {
public:
    CSCMRenameEventOptions() : CSCMEventOptions(kOperationRename) {}
    bool Read(CQMReqBuffer& buffer) override;
    bool Write(CQMReqBuffer& buffer) const override;

    CQMString newName;
    uint8_t flagA = 1;  // carried
    uint8_t flagB = 0;  // carried
};

// On the wire the three flags share one byte (bit 0 destroy, bit 1 force, bit 2 the third
// flag), then a byte written as 0 and skipped on reading.
class CSCMRemoveEventOptions : public CSCMEventOptions {
public:
    CSCMRemoveEventOptions() : CSCMEventOptions(kOperationRemove) {}
    bool Read(CQMReqBuffer& buffer) override;
    bool Write(CQMReqBuffer& buffer) const override;

    uint8_t destroy = 0;    // -d: destroy instead of removing
    uint8_t force = 0;      // -f: a repository with all it holds
    uint8_t thirdFlag = 0;  // carried
};

// The new repository's name travels in the changelist event.
class CSCMCreateRepositoryEventOptions : public CSCMEventOptions {
public:
    CSCMCreateRepositoryEventOptions() : CSCMEventOptions(kOperationCreateRepository) {}
};

// Every member is carried, not interpreted.
class CSCMCopyFileEventOptions : public CSCMEventOptions {
public:
    CSCMCopyFileEventOptions() : CSCMEventOptions(kOperationCopy) {}
    bool Read(CQMReqBuffer& buffer) override;
    bool Write(CQMReqBuffer& buffer) const override;

    CQMString texts[4];
    uint8_t firstFlag = 0;
    uint8_t secondFlag = 0;
};
