#include "core/text/CStringTokenizer.h"

#include <cstring>

CStringTokenizer::CStringTokenizer(const CQMBuffer* source) : delimiters(".") {
    const uint32_t n = source && source->Data() ? source->GetSize() : 0;
    // One byte more than the source holds: a buffer's size need not count a terminator.
    copy.SetSize(n + 1);
    if (n) std::memcpy(copy.Data(), source->Data(), n);
    copy.Data()[n] = 0;
}

const char* CStringTokenizer::NextToken() {
    char* text = nullptr;
    if (!started) {
        started = 1;
        text = reinterpret_cast<char*>(copy.Data());
    }
    return strtok_r(text, delimiters.GetText(), &state);
}
