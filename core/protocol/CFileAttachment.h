#pragma once
// Files attached to an event record: names and paths, two moments, a size, codes and flags.
// An attachment can be made from a local file the caller names, which gives its size. The
// stored path and the name come from the server and are data only: nothing here opens,
// creates, moves or deletes a file by them.
//
// Wire form: the record header, u16 kind, u8 flag 1, name, stored path, u32 codes 1 and 2,
// moments 1 and 2, u32 size, texts 2 and 3, u8 flag 2, u32 values 1 to 3, and in the full form
// u8 flag 3. The local path never travels. The list: u32 count, then each attachment.

#include <cstdint>
#include <memory>

#include "core/protocol/OwnedRecordList.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

class CQMReqBuffer;

class CFileAttachment : public CItemWithDBRecordId {
public:
    static constexpr uint16_t kKindStored = 1;
    static constexpr uint16_t kKindLocalFile = 2;
    static constexpr uint32_t kUnknownCode = 0x3F3F3F3F;  // "????"
    // The full form of an attachment with empty texts.
    static constexpr uint32_t kMinWireBytes = 69;

    CFileAttachment() = default;

    // An attachment of the local file: its path and size, kind 2. Null, with the file's error
    // text, when the file cannot be read or is too large for the wire's u32 size.
    static std::unique_ptr<CFileAttachment> FromLocalFile(const CQMString& path, CQMString* error);

    // The full form, the one Read takes back.
    void Write(CQMReqBuffer& buffer) const override { WriteEx(buffer, false); }
    // Empties the local path, then reads the full form.
    void Read(CQMReqBuffer& buffer) override;
    // The short form leaves out flag 3.
    virtual void WriteEx(CQMReqBuffer& buffer, bool shortForm) const;
    // A copy through the full form that also keeps the local path.
    virtual CFileAttachment* Clone() const;

    uint16_t kind = kKindStored;
    uint8_t flag1 = 0;
    CQMString name;
    CQMString storedPath;
    uint32_t code1 = kUnknownCode;
    uint32_t code2 = kUnknownCode;
    COVDateTime date1, date2;
    uint32_t size = 0;
    CQMString localPath;  // the local file it was made from
    CQMString text2, text3;
    uint8_t flag2 = 0;
    uint32_t value1 = 0, value2 = 0, value3 = 0;
    uint8_t flag3 = 0;
};

class CFileAttachmentList : public OwnedRecordList<CFileAttachment> {
public:
    bool HasItems() const { return GetCount() != 0; }
    // A new attachment of the local file, not added to the list (see FromLocalFile).
    std::unique_ptr<CFileAttachment> NewItemFromFile(const CQMString& path,
                                                     CQMString* error) const {
        return CFileAttachment::FromLocalFile(path, error);
    }

    bool Write(CQMReqBuffer& buffer) const override { return Write(buffer, false); }
    // The count, then each attachment in the form asked for. True.
    virtual bool Write(CQMReqBuffer& buffer, bool shortForm) const;
    // Appends the attachments read behind those the list holds. There is no absent form: the
    // count is always a count (cut to what the bytes left can hold). True.
    bool Read(CQMReqBuffer& buffer) override;
};
