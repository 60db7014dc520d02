#pragma once
// The growable block of bytes under the whole library: strings and the serialization buffer
// derive from it, the frame and the file classes move bytes through it.

#include <cstdint>

class CQMBuffer {
public:
    CQMBuffer() = default;
    virtual ~CQMBuffer();
    CQMBuffer(const CQMBuffer&) = delete;
    CQMBuffer& operator=(const CQMBuffer&) = delete;

    // The size is both what is allocated and what is in use: there is no spare capacity.
    virtual void ZeroFill();
    virtual void Free();
    virtual uint32_t GetSize() const { return size; }
    // True at once when the size is already n or more; else SetSize (keepContent) or Resize.
    virtual bool EnsureSize(uint32_t n, bool keepContent);
    // Reallocates to exactly n bytes (content kept up to min(old, n)); 0 frees the block.
    // Returns whether a block is present. A failed allocation throws std::bad_alloc and leaves
    // the buffer as it was.
    virtual bool SetSize(uint32_t n);
    // SetSize only when n differs from the size; returns whether a block is present.
    virtual bool Resize(uint32_t n);

    static void TakeOver(CQMBuffer& destination, CQMBuffer& source);
    static CQMBuffer& Assign(CQMBuffer& destination, const CQMBuffer* source);
    static void Append(CQMBuffer& destination, const void* bytes, uint32_t n);

    uint8_t* Data() { return data; }
    const uint8_t* Data() const { return data; }
    // The raw block size, whatever a subclass's GetSize reports.
    uint32_t BlockSize() const { return size; }

protected:
    uint32_t size = 0;
    uint8_t* data = nullptr;
};
