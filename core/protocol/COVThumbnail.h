#pragma once
// Thumbnail images: two numbers the library carries and the image bytes.
// Wire form: u32 number 1, u32 number 2, the image as a blob (u32 byte count, the bytes); the
// list is a u32 count (0xFFFFFFFF for none) and the thumbnails.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
#include "core/io/CQMBuffer.h"

class CQMReqBuffer;

class COVThumbnail {
public:
    // Two numbers and an empty blob.
    static constexpr uint32_t kMinWireBytes = 12;

    virtual ~COVThumbnail() = default;

    void Write(CQMReqBuffer& buffer) const;
    // An image the bytes left cannot hold reads as empty.
    void Read(CQMReqBuffer& buffer);

    uint32_t number1 = 0;
    uint32_t number2 = 0;
    CQMBuffer image;
};

class COVThumbnailList : public COVGrowList {
public:
    COVThumbnailList() = default;
    ~COVThumbnailList() override { DeleteAll(); }

    COVThumbnail* ThumbnailAt(uint32_t index) const {
        return static_cast<COVThumbnail*>(PointerAt(index));
    }
    void Append(std::unique_ptr<COVThumbnail> thumbnail);
    void DeleteAll() { DeleteListItemsUnchecked<COVThumbnail>(*this); }

    static bool WriteList(CQMReqBuffer& buffer, const COVThumbnailList* list);
    // Appends what it reads; false for the absent count. A count the message cannot hold
    // reads as none.
    bool Read(CQMReqBuffer& buffer);
};
