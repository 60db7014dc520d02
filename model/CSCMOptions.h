#pragma once
// The server-wide settings record. The client reads three things of it: the two file
// exclusion lists (fields 51 and 52), the flag that lets the check-in command list the
// check-outs of every user (field 77), and whether it could be fetched at all. Every other
// field is the server's: read, kept and written back unchanged, addressed by its position.

#include <array>
#include <cstdint>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CFileExtensionToFileTypeList.h"
#include "model/CSCMFieldDisplayNameList.h"
#include "model/CSCMFileExclusionManager.h"

class CQMReqBuffer;

class CSCMOptions {
public:
    // Fields are numbered 1 to kFieldCount in wire order.
    static constexpr uint32_t kFieldCount = 84;
    static constexpr uint32_t kExcludedExtensionsField = 51;  // and 52, the excluded names
    static constexpr uint32_t kExtensionTypesField = 53;
    static constexpr uint32_t kDateField = 59;
    static constexpr uint32_t kCheckinListsAllUsersField = 77;
    static constexpr uint32_t kFieldDisplayNamesField = 83;

    enum class FieldKind : uint8_t {
        kU8,
        kU16,
        kU32,
        kString,
        kDate,
        kExclusion,       // the manager's two texts (fields 51 and 52)
        kInExclusion,     // field 52: travels with field 51
        kExtensionTypes,  // the extension-to-file-type table
        kDisplayNames,    // the tracker's field display names
    };
    struct FieldDefault {
        FieldKind kind;
        uint32_t number;
        const char* text;  // for kString; null for the empty text
    };
    // The kind and the default of every field, in wire order.
    static const std::array<FieldDefault, kFieldCount>& GetFieldTable();

    // Every field at its default; the display names hold the tracker's 12 default terms.
    CSCMOptions();
    virtual ~CSCMOptions() = default;
    CSCMOptions(const CSCMOptions&) = delete;
    CSCMOptions& operator=(const CSCMOptions&) = delete;

    void Write(CQMReqBuffer& buffer) const;
    // Reads fields 1 to 84 into this record; a short body leaves zeros and empty texts.
    void Read(CQMReqBuffer& buffer);

    // A number field (u8, u16 or u32) by its position; 0 for other fields.
    uint32_t GetNumber(uint32_t field) const;
    // Keeps the value in the field's width.
    void SetNumber(uint32_t field, uint32_t value);
    // A text field by its position; the empty text for other fields.
    const CQMString& GetText(uint32_t field) const;
    void SetText(uint32_t field, const CQMString& text);

    // Field 77: the check-in command asks for every user's check-outs, not only its own.
    bool CheckinListsAllUsers() const { return GetNumber(kCheckinListsAllUsersField) != 0; }

    CSCMFileExclusionManager exclusion;
    CFileExtensionToFileTypeList extensionTypes;
    COVDateTime date;  // field 59
    CSCMFieldDisplayNameList fieldDisplayNames;

private:
    std::array<uint32_t, kFieldCount + 1> numbers{};
    std::array<CQMString, kFieldCount + 1> texts;
};
