/*
 * Finds the special characters through one small table, both to replace them in place and to count
 * the bytes that doing so would add, so the two agree on the growth.
 */
#include "core/text/XmlEscape.h"

#include <cstring>

#include "core/text/CQMString.h"

namespace {

struct XmlEntity {
    char special;
    const char* entity;
};

constexpr XmlEntity kEntities[] = {{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}};

const char* EntityFor(char c) {
    for (const XmlEntity& e : kEntities) {
        if (e.special == c) return e.entity;
    }
    return nullptr;
}

}  // namespace

int32_t EscapeXmlRange(CQMString& s, int32_t start, int32_t end) {
    if (start < 0 || end > static_cast<int32_t>(s.GetLength())) return 0;
    int32_t added = 0;
    for (int32_t i = start; i < end;) {
        const char* entity = EntityFor(s.GetText()[i]);
        if (!entity) {
            ++i;
            continue;
        }
        const auto n = static_cast<int32_t>(std::strlen(entity));
        s.ReplaceRange(i, 1, entity);
        added += n - 1;
        // The end moves with the text, and i skips the inserted entity, whose own "&" would
        // otherwise be escaped again: "a<b" with end 3 becomes "a&lt;b" with end 6.
        end += n - 1;
        i += n;
    }
    return added;
}

int32_t XmlEscapeGrowth(const char* text, int32_t length, int32_t n) {
    if (!text || n < 0) return 0;
    int32_t growth = 0;
    for (int32_t i = 0; i < length && i < n; ++i) {
        if (const char* entity = EntityFor(text[i])) {
            growth += static_cast<int32_t>(std::strlen(entity)) - 1;
        }
    }
    return growth;
}
