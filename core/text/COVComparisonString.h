#pragma once
// One name pattern of a file-exclusion list or file filter, and the list of them.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"
#include "core/text/CQMString.h"
#include "core/text/WildcardMatcher.h"

class COVComparisonString {
public:
    static constexpr uint32_t kHasWildcards = 1u << 0;
    static constexpr uint32_t kCaseSensitive = 1u << 1;

    // Copies the pattern, sets the case flag and scans for wildcards.
    explicit COVComparisonString(const CQMString& pattern);
    virtual ~COVComparisonString();
    COVComparisonString(const COVComparisonString&) = delete;
    COVComparisonString& operator=(const COVComparisonString&) = delete;

    // Sets kHasWildcards when the pattern holds a "*" or "?" whose preceding byte is not a
    // backslash; clears it otherwise.
    void ScanForWildcards();
    bool HasWildcards() const { return (m_flags & kHasWildcards) != 0; }
    const CQMString& GetPattern() const { return pattern; }
    // Whether the text matches: a wildcard pattern through its matcher (case-sensitive), a
    // plain one by equality ignoring case (both empty also counts).
    bool Matches(const CQMString& text);

    uint32_t m_flags = 0;

private:
    CQMString pattern;
    std::unique_ptr<WildcardMatcher> matcher;  // made on first use
};

class COVComparisonStringList : public LList {
public:
    COVComparisonStringList() = default;
    // Deletes every entry.
    ~COVComparisonStringList() override;

    void Add(const CQMString& pattern);
    COVComparisonString* EntryAt(uint32_t position) const {
        return static_cast<COVComparisonString*>(PointerAt(position));
    }
    // NOTE the sense: 0 when the text matches at least one entry, 1 when it matches none
    // (callers test for 0). Wildcard entries match case-sensitively, plain entries ignore case.
    int32_t Matches(const CQMString& text) const;
};
