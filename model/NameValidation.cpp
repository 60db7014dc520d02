#include "model/NameValidation.h"

#include <cstring>
#include <string_view>

#include "core/text/CQMString.h"

namespace {

std::string_view View(const CQMString& text) {
    return std::string_view(text.GetText(), text.GetLength());
}

bool IsIn(char c, const char* set) {
    return set && c != '\0' && std::strchr(set, c);
}

}  // namespace

bool CheckInvalidNameChars(const CQMString& text, const char* allowedSeparators) {
    static constexpr std::string_view kAlwaysForbidden = "\\/?\"<>|";
    static constexpr std::string_view kSeparators = ":;,";
    for (char c : View(text)) {
        if (kAlwaysForbidden.find(c) != std::string_view::npos) return false;
        if (kSeparators.find(c) != std::string_view::npos && !IsIn(c, allowedSeparators))
            return false;
    }
    return true;
}

bool ValidateFileNameListChars(const CQMString& text, const char* allowedSeparators) {
    return CheckInvalidNameChars(text, allowedSeparators);
}

bool ValidateExtensionPatternList(const CQMString& text, const char* allowedSeparators) {
    if (!CheckInvalidNameChars(text, allowedSeparators)) return false;
    const std::string_view s = View(text);
    const auto isSeparator = [&](char c) { return IsIn(c, allowedSeparators); };
    size_t i = 0;
    while (true) {
        while (i < s.size() && (isSeparator(s[i]) || s[i] == ' ')) ++i;
        if (i == s.size()) return true;
        // "*." and one character that ends neither the text nor the entry.
        if (i + 2 >= s.size() || s[i] != '*' || s[i + 1] != '.' || isSeparator(s[i + 2]))
            return false;
        i += 3;
        for (; i < s.size() && !isSeparator(s[i]); ++i) {
            if (s[i] == '*' || s[i] == '.') return false;
        }
    }
}
