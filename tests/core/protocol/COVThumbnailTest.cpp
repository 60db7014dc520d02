/*
 * Checks a thumbnail list, where each thumbnail is two numbers and a length-prefixed image. A list
 * is written, read back and written again, then damaged counts and lengths are tried.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/protocol/COVThumbnail.h"
#include "tests/core/protocol/RecordWireBytes.h"

namespace {

using namespace wire;

TEST(COVThumbnailList, ImagesAndBoundedCounts) {
    COVThumbnailList list;
    auto picture = std::make_unique<COVThumbnail>();
    picture->number1 = 1;
    picture->number2 = 2;
    const uint8_t png[] = {0x89, 'P', 'N', 'G'};
    CQMBuffer::Append(picture->image, png, sizeof png);
    list.Append(std::move(picture));
    list.Append(std::make_unique<COVThumbnail>());
    // The second thumbnail has no image, so its length is 0 and no bytes follow.
    const std::vector<uint8_t> expected =
        Cat({U32(2), U32(1), U32(2), U32(4), {0x89, 'P', 'N', 'G'}, U32(0), U32(0), U32(0)});
    CQMReqBuffer b;
    COVThumbnailList::WriteList(b, &list);
    EXPECT_EQ(BodyOf(b), expected);

    b.SetCursor(MessageHeader::kSize);
    COVThumbnailList got;
    EXPECT_TRUE(got.Read(b));
    ASSERT_EQ(got.GetCount(), 2u);
    EXPECT_EQ(got.ThumbnailAt(1)->image.GetSize(), 4u);
    EXPECT_EQ(got.ThumbnailAt(2)->image.GetSize(), 0u);
    CQMReqBuffer again;
    COVThumbnailList::WriteList(again, &got);
    EXPECT_EQ(BodyOf(again), expected);

    // Three thumbnails need at least 36 bytes and 12 are there, so none is read, not even the
    // complete one. An image length beyond the body still leaves its thumbnail in the list.
    CheckReads<COVThumbnailList>({
        {"absent", U32(0xFFFFFFFF), false, 0},
        {"count past the message", Cat({U32(3), U32(1), U32(2), U32(0)}), true, 0},
        {"image past the body", Cat({U32(1), U32(1), U32(2), U32(100), U32(0)}), true, 1},
    });
}

}  // namespace
