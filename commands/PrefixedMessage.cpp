#include "commands/PrefixedMessage.h"

#include <cstring>

#include "core/text/CQMString.h"

namespace {

constexpr const char kPrefixEnd[] = " error: ";

// True when the text is a command's prefix and nothing else: lower-case words, then " error: ".
bool IsBarePrefix(const CQMString& text) {
    const size_t length = text.GetLength();
    const size_t end = sizeof kPrefixEnd - 1;
    if (length <= end) return false;
    const char* t = text.GetText();
    if (std::strcmp(t + length - end, kPrefixEnd) != 0) return false;
    for (size_t k = 0; k < length - end; ++k) {
        if ((t[k] < 'a' || t[k] > 'z') && t[k] != ' ') return false;
    }
    return true;
}

}  // namespace

void AppendPrefixedMessage(CQMString& errorText, std::initializer_list<const char*> parts) {
    if (IsBarePrefix(errorText)) errorText.Clear();
    AppendAll(errorText, parts);
}
