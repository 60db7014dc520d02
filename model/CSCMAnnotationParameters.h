#pragma once
// What the annotation request carries: the range of the file's history to annotate, each end
// a historic version, a moment, a label or a workflow state.

#include <cstdint>
#include <memory>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

class CQMReqBuffer;

enum AnnotationParameterKind : uint32_t {
    kAnnotateHistoricVersion = 1,
    kAnnotateTimestamp = 2,
    kAnnotateLabel = 3,
    kAnnotateState = 4,
};

// One end of the range. The kind belongs to the class: Read takes the kind field of the body
// and keeps the class's own.
class CSCMAnnotationParameterData {
public:
    virtual ~CSCMAnnotationParameterData() = default;

    // u32 kind, then the value of the class.
    virtual void Write(CQMReqBuffer& buffer) const;
    virtual void Read(CQMReqBuffer& buffer);
    uint32_t GetKind() const { return kind; }

protected:
    explicit CSCMAnnotationParameterData(uint32_t k) : kind(k) {}

private:
    const uint32_t kind;
};

class CSCMAnnotationParameterData_HistoricVersion : public CSCMAnnotationParameterData {
public:
    CSCMAnnotationParameterData_HistoricVersion()
        : CSCMAnnotationParameterData(kAnnotateHistoricVersion) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    uint32_t version = 0;
};

class CSCMAnnotationParameterData_Timestamp : public CSCMAnnotationParameterData {
public:
    CSCMAnnotationParameterData_Timestamp() : CSCMAnnotationParameterData(kAnnotateTimestamp) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    COVDateTime moment;
};

class CSCMAnnotationParameterData_Label : public CSCMAnnotationParameterData {
public:
    CSCMAnnotationParameterData_Label() : CSCMAnnotationParameterData(kAnnotateLabel) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    CQMString label;
};

class CSCMAnnotationParameterData_State : public CSCMAnnotationParameterData {
public:
    CSCMAnnotationParameterData_State() : CSCMAnnotationParameterData(kAnnotateState) {}
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    uint32_t stateId = 0xFFFFFFFFu;  // workflow state record id
};

// A new range end of kind index + 1 (index 0 to 3) with its defaults; null for any other.
std::unique_ptr<CSCMAnnotationParameterData> CreateAnnotationParameterData(int32_t index);

class CSCMAnnotationParameters {
public:
    CSCMAnnotationParameters() = default;
    virtual ~CSCMAnnotationParameters() = default;
    CSCMAnnotationParameters(const CSCMAnnotationParameters&) = delete;
    CSCMAnnotationParameters& operator=(const CSCMAnnotationParameters&) = delete;

    // The option flag, then each end: u8 0 when absent, else u8 1, the kind as u16 and the
    // end's own Write.
    virtual void Write(CQMReqBuffer& buffer) const;
    // Replaces both ends. False at an end of unknown kind: that end and the ones after it
    // are none, the error text names the kind and the cursor is at the end of the body (an
    // end of unknown length cannot be stepped over).
    virtual bool Read(CQMReqBuffer& buffer, CQMString* error = nullptr);
    // A copy through the wire form.
    virtual std::unique_ptr<CSCMAnnotationParameters> Clone() const;

    uint8_t optionFlag = 1;  // carried
    std::unique_ptr<CSCMAnnotationParameterData> rangeStart;
    std::unique_ptr<CSCMAnnotationParameterData> rangeEnd;
};
