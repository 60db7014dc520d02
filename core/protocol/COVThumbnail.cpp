#include "core/protocol/COVThumbnail.h"

#include "core/protocol/CQMReqBuffer.h"

void COVThumbnail::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(number1);
    buffer.WriteReqU32(number2);
    buffer.WriteReqBlob(image.Data(), image.GetSize());
}

void COVThumbnail::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, number1);
    ReadReqU32(buffer, number2);
    uint32_t bytes = 0;
    ReadReqU32(buffer, bytes);
    if (bytes == 0 || bytes > buffer.GetRemaining()) {
        image.SetSize(0);
        return;
    }
    image.SetSize(bytes);
    ReadReqBytes(buffer, image.Data(), bytes);
}

void COVThumbnailList::Append(std::unique_ptr<COVThumbnail> thumbnail) {
    if (thumbnail && AppendPointer(thumbnail.get())) thumbnail.release();
}

bool COVThumbnailList::WriteList(CQMReqBuffer& buffer, const COVThumbnailList* list) {
    if (!list) {
        buffer.WriteReqU32(0xFFFFFFFF);
        return true;
    }
    buffer.WriteReqU32(list->GetCount());
    const COVThumbnail empty;
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        const COVThumbnail* thumbnail = list->ThumbnailAt(i);
        (thumbnail ? *thumbnail : empty).Write(buffer);
    }
    return true;
}

bool COVThumbnailList::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    if (wireCount == 0xFFFFFFFF) return false;
    if (uint64_t(wireCount) * COVThumbnail::kMinWireBytes > buffer.GetRemaining()) return true;
    Reserve(GetCount() + wireCount);
    for (uint32_t i = 0; i < wireCount; ++i) {
        auto thumbnail = std::make_unique<COVThumbnail>();
        thumbnail->Read(buffer);
        Append(std::move(thumbnail));
    }
    return true;
}
