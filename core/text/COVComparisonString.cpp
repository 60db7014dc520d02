/*
 * Tests names against patterns, singly or as a list. Constructing an entry scans its pattern, and
 * that result picks the route in Matches: a comparison that ignores case, or a wildcard matcher
 * built on first use and kept. The list owns its entries and tries them in order until one
 * matches.
 */
#include "core/text/COVComparisonString.h"

#include <memory>

COVComparisonString::COVComparisonString(const CQMString& p) : m_flags(kCaseSensitive), pattern(p) {
    ScanForWildcards();
}

COVComparisonString::~COVComparisonString() = default;

void COVComparisonString::ScanForWildcards() {
    m_flags &= ~kHasWildcards;
    const char* text = pattern.GetText();
    for (uint32_t i = 0; i < pattern.GetLength(); ++i) {
        if ((text[i] == '*' || text[i] == '?') && (i == 0 || text[i - 1] != '\\')) {
            m_flags |= kHasWildcards;
            return;
        }
    }
}

bool COVComparisonString::Matches(const CQMString& text) {
    if (!HasWildcards()) {
        return (pattern.IsEmpty() && text.IsEmpty()) ||
               CompareUtf8(text.GetText(), pattern.GetText(), -1, true, 0, 0) == 0;
    }
    if (!matcher) {
        matcher = std::make_unique<WildcardMatcher>();
        // The matcher points at this object's own pattern, which stays valid because entries
        // cannot be copied.
        matcher->pattern = &pattern;
        matcher->caseSensitive = (m_flags & kCaseSensitive) ? 1 : 0;
        matcher->escapes = 1;
    }
    return MatchWildcard(*matcher, &text);
}

COVComparisonStringList::~COVComparisonStringList() {
    DeleteListItemsUnchecked<COVComparisonString>(*this);
}

void COVComparisonStringList::Add(const CQMString& pattern) {
    auto entry = std::make_unique<COVComparisonString>(pattern);
    // A nonzero result means the list has taken the pointer; on 0 the unique_ptr still owns the
    // entry and deletes it.
    if (AppendPointer(entry.get()) != 0) entry.release();
}

int32_t COVComparisonStringList::Matches(const CQMString& text) const {
    const uint32_t n = GetCount();
    for (uint32_t i = 1; i <= n; ++i) {
        COVComparisonString* entry = EntryAt(i);
        if (entry && entry->Matches(text)) return 0;
    }
    return 1;
}
