#pragma once
// Test helpers for filter rules: a rule's bytes after a trip through a rule list, and the check
// that a reader stays inside bodies cut at every length or with any byte set to 0xFF.

#include <functional>
#include <memory>

#include "model/CSCMRuleList.h"
#include "tests/model/ModelWire.h"

namespace wire {

// The rule written as a one-rule list and read back through its type code.
inline std::unique_ptr<CSCMRuleList> ThroughList(const CSCMRule& rule) {
    CQMReqBuffer b;
    b.WriteReqU32(1);
    rule.Write(b);
    b.SetCursor(MessageHeader::kSize);
    auto list = std::make_unique<CSCMRuleList>();
    EXPECT_TRUE(list->Read(b));
    EXPECT_EQ(list->GetCount(), 1u);
    return list;
}

// A rule of the same class and the same bytes comes back through the list reader.
inline void ExpectSameThroughList(const CSCMRule& rule) {
    SCOPED_TRACE(rule.GetRuleType());
    auto back = ThroughList(rule);
    ASSERT_EQ(back->GetCount(), 1u);
    EXPECT_EQ(back->RuleAt(1)->GetRuleType(), rule.GetRuleType());
    EXPECT_EQ(Written(*back->RuleAt(1)), Written(rule));
}

// A reader into a fresh object, for CheckCutAndDamaged.
template <class T>
std::function<void(CQMReqBuffer&)> ReadFresh() {
    return [](CQMReqBuffer& b) {
        T fresh;
        fresh.Read(b);
    };
}

// Every prefix of the body and every one-byte damage of it; the cursor must stay inside.
inline void CheckCutAndDamaged(const std::vector<uint8_t>& body,
                               const std::function<void(CQMReqBuffer&)>& read) {
    for (size_t n = 0; n <= body.size() * 2; ++n) {
        std::vector<uint8_t> bytes = body;
        if (n <= body.size()) {
            bytes.resize(n);
        } else {
            bytes[n - body.size() - 1] = 0xFF;
        }
        CQMReqBuffer b;
        Load(b, bytes);
        read(b);
        EXPECT_LE(b.GetCursor(), b.GetEnd()) << "case " << n;
    }
}

}  // namespace wire
