#pragma once
// Labels: creating, renaming and deleting a label of a mainline (global, or scoped to one
// branch), putting it on files and repositories or taking it off, and listing the labels. The
// first three requests are sent and never received, so the factory has no entry for them; the
// two old list answers arrive without a request class of their own.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "messages/OptionalListAnswer.h"
#include "messages/OptionalMember.h"
#include "messages/TextRequests.h"
#include "model/CSCMEnhancedLabel.h"
#include "model/CSCMLabel.h"

// The id lists of the label requests and answers: u32 count (0 for none), then that many u32,
// with no element size. A count of 0, or one that is negative as a signed number, reads as no
// list; a count beyond the body is cut to the values it holds.
void WriteLabelIdList(CQMReqBuffer& buffer, const CAdvDynamicArray* ids);
void ReadLabelIdList(CQMReqBuffer& buffer, OptionalMember<CAdvDynamicArray>& ids);

// Applies a label to items (apply 1) or takes it off (apply 0).
class CSCMRequestLabelFileOrDirectory : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x625;

    CSCMRequestLabelFileOrDirectory() : CQMRequest(kTypeId) {}
    // strlist items, u32, id list, id list, str branch, str comment, str label name, u32,
    // str repository, str version, u8 recursive, u8 overwrite, u8 apply
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMStringList items;                         // names relative to the repository
    uint32_t firstValue = 0;                     // the commands give it no value
    OptionalMember<CAdvDynamicArray> firstIds;   // the client sends none
    OptionalMember<CAdvDynamicArray> secondIds;  // the client sends none
    CQMString branch;
    CQMString comment;
    CQMString labelName;
    uint32_t secondValue = 0xFFFFFFFFu;
    CQMString repository;
    CQMString version;  // one file's version to label; empty: the current versions
    uint8_t recursive = 0;
    uint8_t overwrite = 0;  // 1: the label leaves the file's other versions
    uint8_t apply = 1;
};

// Creates a label (create 1) or renames one (rename 1).
class CSCMRequestUpdateLabel : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6D4;

    CSCMRequestUpdateLabel() : CQMRequest(kTypeId) {}
    // Empties the current name, the label name and the description.
    bool Reset() override;
    // u32, str current name, str label name, str description, u32, str mainline, u32,
    // str branch, u8 hidden, u8 create, u8 rename
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t firstValue = 0xFFFFFFFFu;
    CQMString currentName;  // the name to rename; empty for a new label
    CQMString labelName;    // the new label's name, or the new name
    CQMString description;
    uint32_t secondValue = 0xFFFFFFFFu;
    CQMString mainline;
    uint32_t thirdValue = 0xFFFFFFFFu;
    CQMString branch;  // the branch the label is scoped to; empty: global to the mainline
    uint8_t hidden = 0;
    uint8_t create = 0;
    uint8_t rename = 0;
};

class CSCMRequestDeleteLabel : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6D5;

    CSCMRequestDeleteLabel() : CQMRequest(kTypeId) {}
    // u32, str label name, str mainline, str branch
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint32_t value = 0xFFFFFFFFu;  // the command sends -1
    CQMString labelName;
    CQMString mainline;
    CQMString branch;  // empty for a global label
};

// str mainline, u32 (-1), str, str
class CSCMRequestGetEnhancedLabelList : public TextValueTextsRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x6DA;
    CSCMRequestGetEnhancedLabelList() : TextValueTextsRequest(kTypeId, 0xFFFFFFFFu) {}

    CQMString& mainline = firstText;
};

// opt label list, opt strlist, opt list of label lists, u8
class CSCMRequestGetEnhancedLabelListResp : public CQMRequestResponse {
public:
    CSCMRequestGetEnhancedLabelListResp()
        : CQMRequestResponse(CSCMRequestGetEnhancedLabelList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    // The mainline's labels; the label listing takes them with labels.Release().
    OptionalMember<CSCMEnhancedLabelList> labels;
    OptionalMember<CQMStringList> names;                   // carried
    OptionalMember<CSCMEnhancedLabelListList> labelLists;  // carried, one per name
    uint8_t flag = 0;                                      // carried
};

// The old label list: opt label list. Arrives only as an answer.
class CSCMRequestGetOldLabelListResp : public OptionalListAnswer<CSCMLabelList> {
public:
    static constexpr MessageTypeId kTypeId = 0x6DC;
    CSCMRequestGetOldLabelListResp() : OptionalListAnswer(kTypeId) {}
};

// Arrives only as an answer, and without the response base: its body is the two id lists
// alone, so its status stays 0 and its text empty.
class CSCMRequestGetOldLabelBranchListResp : public CQMRequestResponse {
public:
    static constexpr MessageTypeId kTypeId = 0x6DE;
    CSCMRequestGetOldLabelBranchListResp() : CQMRequestResponse(kTypeId) {}
    // id list, id list
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CAdvDynamicArray> firstIds;
    OptionalMember<CAdvDynamicArray> secondIds;
};

// Adds the label answers to the message factory (the label requests are never received).
bool RegisterLabelMessages();
