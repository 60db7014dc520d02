#pragma once
// The short description of a shadow folder (a directory the server keeps filled with the
// current files of a repository), as the shadow folder list answer carries it. The client
// carries the fields unchanged; only the list's order looks at them.

#include <cstdint>

#include "core/text/CQMString.h"
#include "model/WireForms.h"

class CQMReqBuffer;

// Wire form: str first, second and third text, u32 values A, B and C, u8 flag (written as 1
// when set; any non-zero byte reads as 1).
class CShadowFolderStub {
public:
    static constexpr uint32_t kMinWireBytes = 4 + 4 + 4 + 4 + 4 + 4 + 1;

    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    CQMString firstText;
    CQMString secondText;
    CQMString thirdText;
    uint32_t valueA = 0xFFFFFFFFu;
    uint32_t valueB = 0;
    uint32_t valueC = 0;
    uint8_t flag = 0;
};

// Owned stubs, ordered ascending by the second text, then the third (both ignoring case),
// then the first (exact).
class CShadowFolderStubList : public OwningList<CShadowFolderStub> {
public:
    int32_t Compare(uintptr_t a, uintptr_t b) const override;

    uint32_t listValue = 0;  // carried
};

// u32 list value, u32 count, then each stub.
void WriteShadowFolderStubList(CQMReqBuffer& buffer, const CShadowFolderStubList& list);
// Replaces the stubs; the count is bounded by the bytes left. True.
bool ReadShadowFolderStubList(CQMReqBuffer& buffer, CShadowFolderStubList& list);
