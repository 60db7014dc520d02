/*
 * Serializes the two ends of an annotation range. Each end is a subclass that writes the shared
 * kind and then its own value, and a presence byte and a 16-bit kind in front tell the reader
 * which subclass to create. Clone uses the same wire form, so whatever Write and Read leave out is
 * missing from a copy as well.
 */
#include "model/CSCMAnnotationParameters.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMAnnotationParameterData::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(kind);
}

void CSCMAnnotationParameterData::Read(CQMReqBuffer& buffer) {
    uint32_t sent = 0;
    // The kind is const and fixed by the constructor, so the value sent is dropped. It must still
    // be read, or the subclass would take these four bytes for the start of its value.
    ReadReqU32(buffer, sent);
}

void CSCMAnnotationParameterData_HistoricVersion::Write(CQMReqBuffer& buffer) const {
    CSCMAnnotationParameterData::Write(buffer);
    buffer.WriteReqU32(version);
}
void CSCMAnnotationParameterData_HistoricVersion::Read(CQMReqBuffer& buffer) {
    CSCMAnnotationParameterData::Read(buffer);
    ReadReqU32(buffer, version);
}

void CSCMAnnotationParameterData_Timestamp::Write(CQMReqBuffer& buffer) const {
    CSCMAnnotationParameterData::Write(buffer);
    moment.Write(buffer);
}
void CSCMAnnotationParameterData_Timestamp::Read(CQMReqBuffer& buffer) {
    CSCMAnnotationParameterData::Read(buffer);
    moment.Read(buffer);
}

void CSCMAnnotationParameterData_Label::Write(CQMReqBuffer& buffer) const {
    CSCMAnnotationParameterData::Write(buffer);
    buffer.WriteReqString(label);
}
void CSCMAnnotationParameterData_Label::Read(CQMReqBuffer& buffer) {
    CSCMAnnotationParameterData::Read(buffer);
    ReadReqString(buffer, label);
}

void CSCMAnnotationParameterData_State::Write(CQMReqBuffer& buffer) const {
    CSCMAnnotationParameterData::Write(buffer);
    buffer.WriteReqU32(stateId);
}
void CSCMAnnotationParameterData_State::Read(CQMReqBuffer& buffer) {
    CSCMAnnotationParameterData::Read(buffer);
    ReadReqU32(buffer, stateId);
}

std::unique_ptr<CSCMAnnotationParameterData> CreateAnnotationParameterData(int32_t index) {
    switch (index) {
        case 0:
            return std::make_unique<CSCMAnnotationParameterData_HistoricVersion>();
        case 1:
            return std::make_unique<CSCMAnnotationParameterData_Timestamp>();
        case 2:
            return std::make_unique<CSCMAnnotationParameterData_Label>();
        case 3:
            return std::make_unique<CSCMAnnotationParameterData_State>();
        default:
            return nullptr;
    }
}

namespace {

void WriteEnd(CQMReqBuffer& buffer, const std::unique_ptr<CSCMAnnotationParameterData>& end) {
    buffer.WriteReqU8(end ? 1 : 0);
    if (!end) return;
    // The kind travels twice, here as a u16 for choosing the class and again as a u32 at the start
    // of the end's own body. A label end is therefore 1, 3, 3 and then the string.
    buffer.WriteReqU16(uint16_t(end->GetKind()));
    end->Write(buffer);
}

bool ReadEnd(CQMReqBuffer& buffer, std::unique_ptr<CSCMAnnotationParameterData>& end,
             CQMString* error) {
    end.reset();
    uint8_t present = 0;
    ReadReqU8(buffer, present);
    if (!present) return true;
    int16_t kind = 0;
    ReadReqI16(buffer, kind);
    // Wire kinds start at 1 and factory indexes at 0, so kind 4 asks for index 3, the state. Kind
    // 0 becomes -1 and gives null like any other unknown kind.
    end = CreateAnnotationParameterData(int32_t(kind) - 1);
    if (!end) {
        if (error) error->Format("unknown annotation range kind %d", int32_t(kind));
        buffer.SetCursor(buffer.GetEnd());
        return false;
    }
    end->Read(buffer);
    return true;
}

}  // namespace

void CSCMAnnotationParameters::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU8(optionFlag);
    WriteEnd(buffer, rangeStart);
    WriteEnd(buffer, rangeEnd);
}

bool CSCMAnnotationParameters::Read(CQMReqBuffer& buffer, CQMString* error) {
    rangeStart.reset();
    // Cleared here as well as in ReadEnd, because a failure at the start end skips the second
    // ReadEnd and would otherwise leave an old range end in place.
    rangeEnd.reset();
    ReadReqU8(buffer, optionFlag);
    return ReadEnd(buffer, rangeStart, error) && ReadEnd(buffer, rangeEnd, error);
}

std::unique_ptr<CSCMAnnotationParameters> CSCMAnnotationParameters::Clone() const {
    auto copy = std::make_unique<CSCMAnnotationParameters>();
    CopyObjectThroughBuffer(*this, *copy);
    return copy;
}
