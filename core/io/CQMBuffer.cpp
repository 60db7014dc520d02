#include "core/io/CQMBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

CQMBuffer::~CQMBuffer() {
    std::free(data);
}

void CQMBuffer::ZeroFill() {
    if (data) std::memset(data, 0, size);
}

void CQMBuffer::Free() {
    if (!data) return;
    std::free(data);
    data = nullptr;
    size = 0;
}

bool CQMBuffer::EnsureSize(uint32_t n, bool keepContent) {
    if (size >= n) return true;
    return keepContent ? SetSize(n) : Resize(n);
}

bool CQMBuffer::SetSize(uint32_t n) {
    if (n == size) return data != nullptr;
    if (n == 0) {
        std::free(data);
        data = nullptr;
        size = 0;
        return false;
    }
    void* block = std::realloc(data, n);
    if (!block) throw std::bad_alloc();
    data = static_cast<uint8_t*>(block);
    size = n;
    return true;
}

bool CQMBuffer::Resize(uint32_t n) {
    if (n != size) return SetSize(n);
    return data != nullptr;
}

void CQMBuffer::TakeOver(CQMBuffer& destination, CQMBuffer& source) {
    if (&destination == &source) return;
    destination.Free();
    destination.size = source.size;
    destination.data = source.data;
    source.size = 0;
    source.data = nullptr;
}

CQMBuffer& CQMBuffer::Assign(CQMBuffer& destination, const CQMBuffer* source) {
    if (source == &destination) return destination;
    destination.Free();
    if (source && source->data) {
        destination.Resize(source->size);
        if (destination.data) std::memcpy(destination.data, source->data, source->size);
    }
    return destination;
}

void CQMBuffer::Append(CQMBuffer& destination, const void* bytes, uint32_t n) {
    if (n == 0 || !bytes) return;
    const uint32_t old = destination.size;
    if (n > UINT32_MAX - old) throw std::bad_alloc();
    destination.SetSize(old + n);
    if (destination.data) std::memcpy(destination.data + old, bytes, n);
}
