#include <gtest/gtest.h>

#include "model/CSCMQMProRepositoryIntegration.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

std::vector<uint8_t> NewRecordBytes() {
    return Cat({U8(1), Str(""), U32(1), U32(1), U32(1)});
}

TEST(CSCMQMProRepositoryIntegration, GoldenBytesAndCopy) {
    EXPECT_EQ(Written(CSCMQMProRepositoryIntegration()), NewRecordBytes());
    EXPECT_EQ(NewRecordBytes().size(), CSCMQMProRepositoryIntegration::kMinWireBytes);

    // The override byte is kept as read.
    const auto bytes = Cat({U8(5), Str("tracker"), U32(2), U32(3), U32(0)});
    CSCMQMProRepositoryIntegration s;
    CQMReqBuffer b;
    Load(b, bytes);
    s.Read(b);
    EXPECT_EQ(Written(s), bytes);

    CSCMQMProRepositoryIntegration copy;
    copy.CopyFrom(s);
    EXPECT_EQ(Written(copy), bytes);
    copy.CopyFrom(copy);
    EXPECT_EQ(Written(copy), bytes);
    // An empty source name empties the name.
    copy.CopyFrom(CSCMQMProRepositoryIntegration());
    EXPECT_EQ(Written(copy), NewRecordBytes());
}

TEST(CSCMQMProRepositoryIntegration, OnlyTwoAndThreeAreNotEnabled) {
    struct Case {
        uint32_t mode;
        bool enabled, disabled, required;
    };
    const Case cases[] = {{0, true, false, false}, {1, true, false, false},
                          {2, false, true, false}, {3, false, false, true},
                          {4, true, false, false}, {0xFFFFFFFF, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(IsAttachmentEnabled(c.mode), c.enabled);
        EXPECT_EQ(IsAttachmentDisabled(c.mode), c.disabled);
        EXPECT_EQ(IsAttachmentRequired(c.mode), c.required);
    }
}

TEST(CSCMQMProRepositoryIntegrationList, ListFormAppendsAndRobustness) {
    CQMReqBuffer none;
    EXPECT_TRUE(CSCMQMProRepositoryIntegrationList::Write(none, nullptr));
    EXPECT_EQ(BodyOf(none), U32(0xFFFFFFFF));

    CSCMQMProRepositoryIntegrationList list;
    list.Append(std::make_unique<CSCMQMProRepositoryIntegration>());
    CQMReqBuffer b;
    CSCMQMProRepositoryIntegrationList::Write(b, &list);
    EXPECT_EQ(BodyOf(b), Cat({U32(1), NewRecordBytes()}));

    // The reader appends behind what the list holds.
    b.SetCursor(MessageHeader::kSize);
    EXPECT_TRUE(list.Read(b));
    EXPECT_EQ(list.GetCount(), 2u);

    CheckListReader<CSCMQMProRepositoryIntegrationList>(NewRecordBytes(), true);
}

}  // namespace
