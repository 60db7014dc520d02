/*
 * Checks how shadow folder stubs and their list are written, read and sorted. Stub builds an
 * object and StubBytes the matching bytes, both with default numbers. The list itself goes through
 * free functions and carries a value of its own in front of the count.
 */
#include <gtest/gtest.h>

#include "model/CShadowFolderStub.h"
#include "tests/model/ModelWire.h"

namespace {

using namespace wire;

std::unique_ptr<CShadowFolderStub> Stub(const char* first, const char* second, const char* third) {
    auto stub = std::make_unique<CShadowFolderStub>();
    stub->firstText = first;
    stub->secondText = second;
    stub->thirdText = third;
    return stub;
}

std::vector<uint8_t> StubBytes(const char* first, const char* second, const char* third,
                               uint8_t flag) {
    // The three numbers are the defaults of a new stub: 0xFFFFFFFF, 0 and 0.
    return Cat({Str(first), Str(second), Str(third), U32(0xFFFFFFFF), U32(0), U32(0), U8(flag)});
}

TEST(CShadowFolderStub, ListKeepsItsValueAndEveryField) {
    CShadowFolderStubList list;
    list.listValue = 5;
    // The first stub has every field set and the second keeps its defaults, so swapped fields
    // would show in the bytes.
    auto stub = Stub("a", "b", "c");
    stub->valueA = 1;
    stub->valueB = 2;
    stub->valueC = 3;
    stub->flag = 1;
    list.Append(std::move(stub));
    list.Append(Stub("d", "e", "f"));

    const std::vector<uint8_t> bytes = Cat({U32(5), U32(2), Str("a"), Str("b"), Str("c"), U32(1),
                                            U32(2), U32(3), U8(1), StubBytes("d", "e", "f", 0)});
    CQMReqBuffer b;
    WriteShadowFolderStubList(b, list);
    EXPECT_EQ(BodyOf(b), bytes);

    CShadowFolderStubList back;
    back.Append(Stub("old", "", ""));
    Load(b, bytes);
    EXPECT_TRUE(ReadShadowFolderStubList(b, back));
    EXPECT_EQ(back.listValue, 5u);
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.Entry(1)->valueC, 3u);
    CQMReqBuffer again;
    WriteShadowFolderStubList(again, back);
    EXPECT_EQ(BodyOf(again), bytes);
}

TEST(CShadowFolderStub, FlagByteTwoIsWrittenBackAsOne) {
    CQMReqBuffer b;
    // Any byte other than 0 would make a plain flag true; the 2 read here must not come back out
    // as 2.
    Load(b, StubBytes("a", "b", "c", 2));
    CShadowFolderStub stub;
    stub.Read(b);
    EXPECT_EQ(Written(stub), StubBytes("a", "b", "c", 1));
}

TEST(CShadowFolderStub, CountIsBoundedByTheBytesLeft) {
    CQMReqBuffer b;
    // Here 0xFFFFFFFF is not an absent list: the read succeeds and takes the one stub that the
    // bytes hold.
    Load(b, Cat({U32(0), U32(0xFFFFFFFF), StubBytes("", "", "", 0)}));
    CShadowFolderStubList list;
    EXPECT_TRUE(ReadShadowFolderStubList(b, list));
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(b.GetCursor(), b.GetEnd());
}

TEST(CShadowFolderStub, OrderBySecondThenThirdIgnoringCaseThenFirstExactly) {
    CShadowFolderStubList list;
    list.Append(Stub("x", "Repo", "z"));
    list.Append(Stub("B", "repo", "a"));
    list.Append(Stub("A", "REPO", "a"));
    list.Append(Stub("q", "alpha", "q"));
    list.Sort();
    std::string order;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) order += list.Entry(i)->firstText.GetText();
    // "alpha" puts q first. The three spellings of "repo" are equal, so the third text puts A and
    // B ("a") before x ("z"), and the first text puts A before B.
    EXPECT_EQ(order, "qABx");
}

}  // namespace
