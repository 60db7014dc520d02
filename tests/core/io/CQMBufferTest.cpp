/*
 * Pins down how CQMBuffer owns its block: when it is allocated, kept, copied, handed over or
 * freed. The static operations Append, Assign and TakeOver are checked by both content and block
 * address, since the address tells a copy from a transfer. CountingBuffer replaces SetSize to show
 * that growth passes through the virtual call.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/io/CQMBuffer.h"

namespace {

// A subclass whose SetSize never allocates: EnsureSize and Resize must reach it through the
// table of virtual operations.
class CountingBuffer : public CQMBuffer {
public:
    // Counts the calls that reach the override. It changes the size without providing a block, so
    // a test must not write through Data() on this class.
    int setSizeCalls = 0;
    bool SetSize(uint32_t n) override {
        ++setSizeCalls;
        size = n;
        return true;
    }
};

TEST(CQMBuffer, NewBufferIsEmpty) {
    CQMBuffer b;
    EXPECT_EQ(b.GetSize(), 0u);
    EXPECT_EQ(b.Data(), nullptr);
    // Size zero returns false although nothing went wrong: there is no block afterwards, and the
    // result says so.
    EXPECT_FALSE(b.SetSize(0));
    EXPECT_EQ(b.Data(), nullptr);
}

TEST(CQMBuffer, SetSizeKeepsContentAndZeroFrees) {
    CQMBuffer b;
    EXPECT_TRUE(b.SetSize(4));
    std::memcpy(b.Data(), "abcd", 4);
    EXPECT_TRUE(b.SetSize(2));
    EXPECT_EQ(0, std::memcmp(b.Data(), "ab", 2));
    EXPECT_TRUE(b.Resize(2));
    EXPECT_EQ(0, std::memcmp(b.Data(), "ab", 2));
    EXPECT_FALSE(b.SetSize(0));
    EXPECT_EQ(b.GetSize(), 0u);
    EXPECT_EQ(b.Data(), nullptr);
}

TEST(CQMBuffer, EnsureSizeNeverShrinksAndDispatchesVirtually) {
    CQMBuffer b;
    b.SetSize(8);
    uint8_t* block = b.Data();
    EXPECT_TRUE(b.EnsureSize(3, false));
    // An unchanged address shows that asking for 3 bytes of an 8-byte buffer did not reallocate.
    EXPECT_EQ(b.Data(), block);
    EXPECT_EQ(b.GetSize(), 8u);

    CountingBuffer c;
    EXPECT_TRUE(c.EnsureSize(10, true));
    EXPECT_TRUE(c.EnsureSize(20, false));  // through Resize
    EXPECT_EQ(c.setSizeCalls, 2);
    EXPECT_EQ(c.GetSize(), 20u);
}

TEST(CQMBuffer, AppendAssignTakeOver) {
    CQMBuffer a;
    // Appending zero bytes or a null source is ignored, even when the length given with null is 3.
    CQMBuffer::Append(a, "xyz", 0);
    CQMBuffer::Append(a, nullptr, 3);
    EXPECT_EQ(a.GetSize(), 0u);
    CQMBuffer::Append(a, "xyz", 3);
    CQMBuffer::Append(a, "12", 2);
    ASSERT_EQ(a.GetSize(), 5u);
    EXPECT_EQ(0, std::memcmp(a.Data(), "xyz12", 5));

    CQMBuffer b;
    CQMBuffer::Assign(b, &a);
    ASSERT_EQ(b.GetSize(), 5u);
    // Different addresses prove a deep copy; each buffer frees its own block.
    EXPECT_NE(b.Data(), a.Data());
    EXPECT_EQ(0, std::memcmp(b.Data(), "xyz12", 5));

    CQMBuffer empty;
    // Assigning an empty buffer, or null below, releases the target's block.
    CQMBuffer::Assign(b, &empty);
    EXPECT_EQ(b.GetSize(), 0u);
    EXPECT_EQ(b.Data(), nullptr);
    CQMBuffer::Assign(b, nullptr);
    EXPECT_EQ(b.Data(), nullptr);

    // The block itself moves to b without a copy and a is left empty, so just one of them owns it.
    uint8_t* block = a.Data();
    CQMBuffer::TakeOver(b, a);
    EXPECT_EQ(b.Data(), block);
    EXPECT_EQ(b.GetSize(), 5u);
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_EQ(a.GetSize(), 0u);
}

TEST(CQMBuffer, ZeroFill) {
    CQMBuffer b;
    b.ZeroFill();  // no block: nothing to do
    CQMBuffer::Append(b, "ab", 2);
    b.ZeroFill();
    EXPECT_EQ(b.Data()[0], 0);
    EXPECT_EQ(b.Data()[1], 0);
}

}  // namespace
