#include "core/protocol/CFileAttachment.h"

#include "core/containers/WireCount.h"
#include "core/io/CQMFile.h"
#include "core/protocol/CQMReqBuffer.h"

std::unique_ptr<CFileAttachment> CFileAttachment::FromLocalFile(const CQMString& path,
                                                                CQMString* error) {
    CQMFile file(&path);
    const uint32_t fileSize = file.GetSize();
    // A size of 0 is only believed when nothing went wrong: a missing file, a directory or a
    // file of 4 GiB or more leave an error text.
    if (file.HasErrorText()) {
        if (error) error->SetFromUtf8Text(file.GetErrorText());
        return nullptr;
    }
    auto attachment = std::make_unique<CFileAttachment>();
    attachment->kind = kKindLocalFile;
    attachment->localPath = path;
    attachment->size = fileSize;
    return attachment;
}

void CFileAttachment::WriteEx(CQMReqBuffer& buffer, bool shortForm) const {
    CItemWithDBRecordId::Write(buffer);
    buffer.WriteReqU16(kind);
    buffer.WriteReqU8(flag1);
    buffer.WriteReqString(name);
    buffer.WriteReqString(storedPath);
    buffer.WriteReqU32(code1);
    buffer.WriteReqU32(code2);
    date1.Write(buffer);
    date2.Write(buffer);
    buffer.WriteReqU32(size);
    buffer.WriteReqString(text2);
    buffer.WriteReqString(text3);
    buffer.WriteReqU8(flag2);
    buffer.WriteReqU32(value1);
    buffer.WriteReqU32(value2);
    buffer.WriteReqU32(value3);
    if (!shortForm) buffer.WriteReqU8(flag3);
}

void CFileAttachment::Read(CQMReqBuffer& buffer) {
    localPath.Clear();
    CItemWithDBRecordId::Read(buffer);
    ReadReqU16(buffer, kind);
    ReadReqU8(buffer, flag1);
    ReadReqString(buffer, name);
    ReadReqString(buffer, storedPath);
    ReadReqU32(buffer, code1);
    ReadReqU32(buffer, code2);
    date1.Read(buffer);
    date2.Read(buffer);
    ReadReqU32(buffer, size);
    ReadReqString(buffer, text2);
    ReadReqString(buffer, text3);
    ReadReqU8(buffer, flag2);
    ReadReqU32(buffer, value1);
    ReadReqU32(buffer, value2);
    ReadReqU32(buffer, value3);
    ReadReqU8(buffer, flag3);
}

CFileAttachment* CFileAttachment::Clone() const {
    CFileAttachment* copy = CloneThroughBuffer(*this);
    copy->localPath = localPath;
    return copy;
}

bool CFileAttachmentList::Write(CQMReqBuffer& buffer, bool shortForm) const {
    buffer.WriteReqU32(CountPresent());
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const CFileAttachment* a = At(i)) a->WriteEx(buffer, shortForm);
    }
    return true;
}

bool CFileAttachmentList::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    wireCount = BoundWireCount(buffer, wireCount, CFileAttachment::kMinWireBytes);
    Reserve(wireCount);
    for (uint32_t i = 0; i < wireCount; ++i) {
        auto a = std::make_unique<CFileAttachment>();
        a->Read(buffer);
        Append(a.release());
    }
    return true;
}
