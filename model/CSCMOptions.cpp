#include "model/CSCMOptions.h"

#include "core/protocol/CQMReqBuffer.h"

const std::array<CSCMOptions::FieldDefault, CSCMOptions::kFieldCount>&
CSCMOptions::GetFieldTable() {
    using K = FieldKind;
    // Field 38 is the loopback host name; 37 and 43 the server's own defaults.
    static const std::array<FieldDefault, kFieldCount> kTable = {{
        {K::kU16, 0, nullptr},             // 1
        {K::kU16, 0, nullptr},             // 2
        {K::kU16, 0, nullptr},             // 3
        {K::kString, 0, nullptr},          // 4
        {K::kU8, 0, nullptr},              // 5
        {K::kU8, 0, nullptr},              // 6
        {K::kString, 0, nullptr},          // 7
        {K::kString, 0, nullptr},          // 8
        {K::kString, 0, nullptr},          // 9
        {K::kU8, 0, nullptr},              // 10
        {K::kString, 0, nullptr},          // 11
        {K::kString, 0, nullptr},          // 12
        {K::kU8, 0, nullptr},              // 13
        {K::kU8, 0, nullptr},              // 14
        {K::kString, 0, nullptr},          // 15
        {K::kU8, 0, nullptr},              // 16
        {K::kU8, 1, nullptr},              // 17
        {K::kU16, 1, nullptr},             // 18
        {K::kU8, 0, nullptr},              // 19
        {K::kU8, 1, nullptr},              // 20
        {K::kString, 0, nullptr},          // 21
        {K::kU8, 0, nullptr},              // 22
        {K::kU8, 0, nullptr},              // 23
        {K::kU8, 0, nullptr},              // 24
        {K::kU16, 0, nullptr},             // 25
        {K::kU8, 0, nullptr},              // 26
        {K::kU16, 128, nullptr},           // 27
        {K::kU8, 0, nullptr},              // 28
        {K::kU8, 0, nullptr},              // 29
        {K::kU8, 0, nullptr},              // 30
        {K::kU32, 8, nullptr},             // 31
        {K::kU32, 0, nullptr},             // 32
        {K::kU32, 0, nullptr},             // 33
        {K::kU32, 0, nullptr},             // 34
        {K::kU32, 0, nullptr},             // 35
        {K::kString, 0, nullptr},          // 36
        {K::kString, 0, "admin"},          // 37
        {K::kString, 0, "localhost"},      // 38
        {K::kU16, 5100, nullptr},          // 39
        {K::kString, 0, nullptr},          // 40
        {K::kU16, 1, nullptr},             // 41
        {K::kU16, 0, nullptr},             // 42
        {K::kString, 0, "Velmarin SCM"},   // 43
        {K::kString, 0, nullptr},          // 44
        {K::kU8, 0, nullptr},              // 45
        {K::kU8, 0, nullptr},              // 46
        {K::kString, 0, nullptr},          // 47
        {K::kString, 0, nullptr},          // 48
        {K::kU16, 0, nullptr},             // 49
        {K::kU8, 1, nullptr},              // 50
        {K::kExclusion, 0, nullptr},       // 51
        {K::kInExclusion, 0, nullptr},     // 52
        {K::kExtensionTypes, 0, nullptr},  // 53
        {K::kU8, 1, nullptr},              // 54
        {K::kU16, 128, nullptr},           // 55
        {K::kU16, 128, nullptr},           // 56
        {K::kU16, 70, nullptr},            // 57
        {K::kU8, 0, nullptr},              // 58
        {K::kDate, 0, nullptr},            // 59
        {K::kString, 0, nullptr},          // 60
        {K::kString, 0, nullptr},          // 61
        {K::kString, 0, nullptr},          // 62
        {K::kString, 0, nullptr},          // 63
        {K::kString, 0, nullptr},          // 64
        {K::kU8, 0, nullptr},              // 65
        {K::kU8, 1, nullptr},              // 66
        {K::kU16, 1, nullptr},             // 67
        {K::kU8, 0, nullptr},              // 68
        {K::kU16, 2, nullptr},             // 69
        {K::kU8, 0, nullptr},              // 70
        {K::kString, 0, nullptr},          // 71
        {K::kU16, 1, nullptr},             // 72
        {K::kString, 0, nullptr},          // 73
        {K::kString, 0, nullptr},          // 74
        {K::kU8, 1, nullptr},              // 75
        {K::kU16, 0, nullptr},             // 76
        {K::kU8, 0, nullptr},              // 77
        {K::kU16, 10, nullptr},            // 78
        {K::kU16, 100, nullptr},           // 79
        {K::kU16, 60, nullptr},            // 80
        {K::kU16, 120, nullptr},           // 81
        {K::kU16, 5, nullptr},             // 82
        {K::kDisplayNames, 0, nullptr},    // 83
        {K::kU8, 1, nullptr},              // 84
    }};
    return kTable;
}

namespace {

const CQMString kEmptyText;

}  // namespace

CSCMOptions::CSCMOptions() {
    const auto& table = GetFieldTable();
    for (uint32_t field = 1; field <= kFieldCount; ++field) {
        const FieldDefault& d = table[field - 1];
        numbers[field] = d.number;
        if (d.text) texts[field] = d.text;
    }
    fieldDisplayNames.AddDefaultTerms();
}

void CSCMOptions::Write(CQMReqBuffer& buffer) const {
    const auto& table = GetFieldTable();
    for (uint32_t field = 1; field <= kFieldCount; ++field) {
        switch (table[field - 1].kind) {
            case FieldKind::kU8:
                buffer.WriteReqU8(static_cast<uint8_t>(numbers[field]));
                break;
            case FieldKind::kU16:
                buffer.WriteReqU16(static_cast<uint16_t>(numbers[field]));
                break;
            case FieldKind::kU32:
                buffer.WriteReqU32(numbers[field]);
                break;
            case FieldKind::kString:
                buffer.WriteReqString(texts[field]);
                break;
            case FieldKind::kDate:
                date.Write(buffer);
                break;
            case FieldKind::kExclusion:
                exclusion.Write(buffer);
                break;
            case FieldKind::kInExclusion:
                break;
            case FieldKind::kExtensionTypes:
                extensionTypes.Write(buffer);
                break;
            case FieldKind::kDisplayNames:
                fieldDisplayNames.Write(buffer);
                break;
        }
    }
}

void CSCMOptions::Read(CQMReqBuffer& buffer) {
    const auto& table = GetFieldTable();
    for (uint32_t field = 1; field <= kFieldCount; ++field) {
        switch (table[field - 1].kind) {
            case FieldKind::kU8: {
                uint8_t v = 0;
                ReadReqU8(buffer, v);
                numbers[field] = v;
                break;
            }
            case FieldKind::kU16: {
                uint16_t v = 0;
                ReadReqU16(buffer, v);
                numbers[field] = v;
                break;
            }
            case FieldKind::kU32:
                ReadReqU32(buffer, numbers[field]);
                break;
            case FieldKind::kString:
                ReadReqString(buffer, texts[field]);
                break;
            case FieldKind::kDate:
                date.Read(buffer);
                break;
            case FieldKind::kExclusion:
                exclusion.Read(buffer);
                break;
            case FieldKind::kInExclusion:
                break;
            case FieldKind::kExtensionTypes:
                extensionTypes.Read(buffer);
                break;
            case FieldKind::kDisplayNames:
                fieldDisplayNames.Read(buffer);
                break;
        }
    }
}

uint32_t CSCMOptions::GetNumber(uint32_t field) const {
    return field >= 1 && field <= kFieldCount ? numbers[field] : 0;
}

void CSCMOptions::SetNumber(uint32_t field, uint32_t value) {
    if (field < 1 || field > kFieldCount) return;
    switch (GetFieldTable()[field - 1].kind) {
        case FieldKind::kU8:
            numbers[field] = static_cast<uint8_t>(value);
            break;
        case FieldKind::kU16:
            numbers[field] = static_cast<uint16_t>(value);
            break;
        case FieldKind::kU32:
            numbers[field] = value;
            break;
        default:
            break;
    }
}

const CQMString& CSCMOptions::GetText(uint32_t field) const {
    if (field < 1 || field > kFieldCount) return kEmptyText;
    return GetFieldTable()[field - 1].kind == FieldKind::kString ? texts[field] : kEmptyText;
}

void CSCMOptions::SetText(uint32_t field, const CQMString& text) {
    if (field >= 1 && field <= kFieldCount && GetFieldTable()[field - 1].kind == FieldKind::kString)
        texts[field] = text;
}
