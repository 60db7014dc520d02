#pragma once
// A text member of a record that is kept by the hundred thousand and is mostly null: a pointer
// and a state byte (16 bytes on a 64-bit build, where a CQMString takes 40), the CQMString
// made only for a text that is neither null nor empty. Readers see the text as a CQMString
// (the null string when none is held), with its null, empty and text states as they were set.

#include <memory>
#include <utility>

#include "core/text/CQMString.h"

class CompactText {
public:
    CompactText() = default;
    CompactText(const CompactText& other) { Set(other.Get()); }
    CompactText(CompactText&& other) noexcept = default;
    CompactText& operator=(const CompactText& other) {
        if (&other != this) Set(other.Get());
        return *this;
    }
    CompactText& operator=(CompactText&& other) noexcept = default;
    CompactText& operator=(const CQMString& text) {
        Set(text);
        return *this;
    }
    CompactText& operator=(const char* text) {
        Set(CQMString(text));
        return *this;
    }

    // The null and the empty text are held as a state alone, any other text as a CQMString.
    void Set(const CQMString& text) {
        state = StateOf(text);
        if (state != kText) {
            held.reset();
        } else if (held) {
            held->Assign(text);
        } else {
            held = std::make_unique<CQMString>(text);
        }
    }
    void Set(CQMString&& text) {
        state = StateOf(text);
        if (state != kText) {
            held.reset();
        } else {
            held = std::make_unique<CQMString>(std::move(text));
        }
    }
    void Assign(const CQMString& text) { Set(text); }
    // The empty text (as CQMString::Clear leaves it).
    void Clear() {
        held.reset();
        state = kEmpty;
    }

    // A text not held is a string of the calling thread in that state, so that its converted
    // copy (ToWide and the like) is never shared between threads.
    const CQMString& Get() const {
        if (held) return *held;
        thread_local const CQMString none;
        thread_local const CQMString empty = [] {
            CQMString s;
            s.Clear();
            return s;
        }();
        return state == kEmpty ? empty : none;
    }
    operator const CQMString&() const { return Get(); }  // NOLINT: reads as the text it holds

    const char* GetText() const { return Get().GetText(); }
    uint32_t GetLength() const { return Get().GetLength(); }
    bool IsEmpty() const { return state != kText; }
    bool IsNull() const { return state == kNull; }
    int32_t Compare(const CQMString& other, bool ignoreCase) const {
        return Get().Compare(other, ignoreCase);
    }

private:
    enum State : uint8_t { kNull, kEmpty, kText };
    static State StateOf(const CQMString& text) {
        return text.IsNull() ? kNull : text.IsEmpty() ? kEmpty : kText;
    }

    std::unique_ptr<CQMString> held;
    State state = kNull;
};

// The saving is the reason the type exists: a member that grew past two pointers would eat it.
static_assert(sizeof(CompactText) <= 2 * sizeof(void*) && sizeof(CompactText) < sizeof(CQMString),
              "CompactText must stay a pointer and a state");
