#pragma once
// Access rights as the server grants them: bare 32-bit right codes, and in the newer form the
// rights of each security group besides. The logon answer carries the user's rights.

#include <cstdint>
#include <vector>

#include "core/containers/LList.h"
#include "core/text/CQMString.h"
#include "model/WireForms.h"

class CQMReqBuffer;

using SecurityRightCode = uint32_t;

// The two fixed sets of right codes, in table order.
inline constexpr SecurityRightCode SecurityRightTableA[] = {1,  3,  40, 13, 14, 15,
                                                            16, 20, 21, 22, 23, 24};
inline constexpr SecurityRightCode SecurityRightTableB[] = {1, 14, 13, 21, 23, 22};

class CSCMSecurity {
public:
    CSCMSecurity() = default;
    virtual ~CSCMSecurity() = default;
    CSCMSecurity(const CSCMSecurity&) = delete;
    CSCMSecurity& operator=(const CSCMSecurity&) = delete;

    // The codes in the array form (u32 element size 4, u32 count, the codes).
    virtual void Read(CQMReqBuffer& buffer);
    virtual void Write(CQMReqBuffer& buffer) const;
    // Removes every code that table A does not hold, then sorts ascending.
    virtual void KeepOnlyTableARights();
    // Clears the rights (through the virtual ClearRights), adds table B, sorts ascending.
    virtual void ResetToTableBRights();
    virtual void ClearRights();

    std::vector<SecurityRightCode> GetRights() const;
    void SetRights(const std::vector<SecurityRightCode>& codes);

protected:
    // Unsorted 4-byte codes.
    CAdvDynamicArray rights{sizeof(SecurityRightCode)};
};

// One group's rights. The pairs and named entries are the server's; carried unchanged.
class CGroupSecurity {
public:
    struct IdPair {
        uint32_t first = 0xFFFFFFFFu;
        uint32_t second = 0xFFFFFFFFu;
    };
    struct NamedEntry {
        CQMString name;
        uint32_t first = 0xFFFFFFFFu;
        uint32_t second = 0;
    };

    // Empties everything first, then reads the wire form.
    void Read(CQMReqBuffer& buffer);
    // Name; u32 count and the codes; u32 count and the pairs; u32 count and the entries.
    void Write(CQMReqBuffer& buffer) const;
    void Clear();

    CQMString groupName;
    std::vector<SecurityRightCode> rights;
    std::vector<IdPair> idPairs;
    std::vector<NamedEntry> namedEntries;
};

class CGroupSecurityList : public OwningList<CGroupSecurity, LList> {
public:
    // Replaces the groups by those read.
    void Read(CQMReqBuffer& buffer);
    void Write(CQMReqBuffer& buffer) const;
};

class CSCMNewSecurity : public CSCMSecurity {
public:
    // The codes, then the group list.
    void Read(CQMReqBuffer& buffer) override;
    void Write(CQMReqBuffer& buffer) const override;
    // Each runs the base operation and then empties the group list.
    void KeepOnlyTableARights() override;
    void ResetToTableBRights() override;
    void ClearRights() override;

    CGroupSecurityList groups;
};
