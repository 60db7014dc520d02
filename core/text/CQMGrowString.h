#pragma once
// A string for text built by many appends: whenever it has to grow it reserves m_growBy bytes
// more than asked, and it never shrinks.

#include "core/text/CQMString.h"

class CQMGrowString : public CQMString {
public:
    static constexpr uint32_t kDefaultGrowBy = 512;

    CQMGrowString() = default;
    CQMGrowString(const char* text) {  // NOLINT: implicit like CQMString's
        if (text) SetFromText(text);
    }
    CQMGrowString(const CQMGrowString& other) : CQMString() { Assign(other); }
    ~CQMGrowString() override;

    CQMGrowString& operator=(const CQMGrowString& other) {
        Assign(other);
        return *this;
    }
    using CQMString::operator=;

    bool EnsureSize(uint32_t n, bool keepContent = true) override;

    uint32_t m_growBy = kDefaultGrowBy;
};
