#pragma once
// A serialization buffer that stores nothing and only counts the bytes written to it: the
// size pre-pass before a real write, so that the real buffer grows once at most. It takes the
// header flags of the buffer it sizes (SetHeader), so strings count as they will be written.

#include "core/protocol/CQMReqBuffer.h"

class CComputeDetailSizeReqBuffer : public CQMReqBuffer {
public:
    CComputeDetailSizeReqBuffer() = default;

    void ResetReqHeader() override { count = 0; }
    bool EnsureSize(uint32_t, bool) override { return true; }
    bool SetSize(uint32_t) override { return true; }
    bool Resize(uint32_t) override { return true; }
    void WriteReqBytes(const void*, uint32_t n) override { Add(n); }
    void WriteReqBlob(const void*, uint32_t n) override { Add(uint64_t(n) + 4); }

    uint32_t GetCount() const { return count; }

private:
    void Add(uint64_t n) { count = n > UINT32_MAX - count ? UINT32_MAX : uint32_t(count + n); }
    uint32_t count = 0;
};
