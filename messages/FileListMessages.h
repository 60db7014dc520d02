#pragma once
// The file list messages: every command that works on several files first asks the server
// for the files of a repository with their state (GetFileList, 0x615). The listing command
// sends the filtered form (0x653), which adds a saved filter's name and an ad-hoc filter of
// search rules; the server may send status answers (0x654) before its final answer. The
// select form (0x67B) adds a list of chosen names to the request and a list of ids to the
// answer.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "messages/OptionalMember.h"
#include "model/CSCMFileList.h"
#include "model/CSCMNamedFilter.h"
#include "model/HeldFileList.h"

class CSCMRequestGetFileList : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x615;

    // The server tells the commands' listings apart by fields 2, 3, 11, 16, 17 and 18; what it
    // does with them is its own. A command sends the values named here, and 0 where none is.
    // field2: every listing but that of a name pattern that rm or restore expands.
    static constexpr uint8_t kCommandListing = 1;
    static constexpr uint8_t kPatternExpansion = 0;
    // field3 and field11: the ls command's listing, which is shown rather than acted on.
    static constexpr uint8_t kShownListing = 1;
    // field16: the pattern restore expands, to find the removed files it brings back.
    static constexpr uint8_t kRestoreExpansion = 1;
    // field17: a get of the newest versions (no label, time or workflow state asked).
    static constexpr uint8_t kNewestVersions = 1;
    // field18: every get.
    static constexpr uint32_t kGetListing = 27;

    CSCMRequestGetFileList() : CSCMRequestGetFileList(kTypeId) {}
    // The 18 fields in wire order, which is not the order of the members.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint8_t recursive = 0;  // 1: the sub-repositories too
    uint8_t field2 = 0;
    uint8_t field3 = 0;
    CQMString repositoryPath;  // "/" separated, from the mainline name on
    CQMString branch;
    CQMString itemName;          // a name, a pattern with "*" or "?", or empty for all
    uint8_t checkedOutOnly = 0;  // 1: only checked-out files (of checkoutUser when set)
    CQMString checkoutUser;
    uint32_t stateId = 0;   // not 0: the latest versions in this workflow state
    CQMString label;        // not empty: the files with this label, in their labelled versions
    COVDateTime timestamp;  // valid: the files as they were then
    uint8_t includeRemoved = 0;
    uint8_t field11 = 0;
    uint8_t field12 = 0;
    uint8_t field13 = 0;
    uint8_t field16 = 0;
    uint8_t field17 = 0;
    uint32_t field18 = 0;

protected:
    explicit CSCMRequestGetFileList(MessageTypeId type) : CQMRequest(type) {}
};

class CSCMRequestGetFilteredFileList : public CSCMRequestGetFileList {
public:
    static constexpr MessageTypeId kTypeId = 0x653;

    CSCMRequestGetFilteredFileList() : CSCMRequestGetFileList(kTypeId) {}
    // Empties the filtered path, zeroes F2 to F6 and detaches the ad-hoc filter (deleting it
    // only when this message read it).
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString filteredRepositoryPath;  // F1: the repository path again
    uint8_t filterF4 = 0;
    uint8_t filterF6 = 0;
    uint32_t filterF5 = 0;
    uint32_t filterF2 = 0;
    uint32_t filterF3 = 0;
    // The listing command's search rules: borrowed from the command, owned when read.
    OptionalMember<CSCMNamedFilter> adHocFilter;
    CQMString savedFilterName;  // F7: a filter saved on the server; empty for none
};

class CSCMRequestGetFileListResp : public CQMRequestResponse {
public:
    CSCMRequestGetFileListResp() : CSCMRequestGetFileListResp(CSCMRequestGetFileList::kTypeId) {}
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    // Absent when the server found nothing to list; a command keeps it with Release.
    OptionalMember<CSCMFileList> fileList;
    // The same list read for a walk (the buffer's AnswerReading::heldFileLists), in place of
    // fileList: kept in its wire form for the walk that takes its entries. Only read; Write
    // puts out fileList.
    OptionalMember<HeldFileList> heldFileList;
    CQMString text;    // carried
    COVDateTime date;  // carried

protected:
    explicit CSCMRequestGetFileListResp(MessageTypeId type) : CQMRequestResponse(type) {}
};

class CSCMRequestGetFilteredFileListResp : public CSCMRequestGetFileListResp {
public:
    CSCMRequestGetFilteredFileListResp()
        : CSCMRequestGetFileListResp(CSCMRequestGetFilteredFileList::kTypeId) {}
    // Drops the optional text.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CQMString> extraText;     // carried
    uint32_t value = 0;                      // carried
    OptionalMember<CSCMNamedFilter> filter;  // carried
};

class CSCMRequestGetSelectFileList : public CSCMRequestGetFileList {
public:
    static constexpr MessageTypeId kTypeId = 0x67B;

    CSCMRequestGetSelectFileList() : CSCMRequestGetFileList(kTypeId) {}
    // The file-list body, then the selected names (strlist).
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMStringList selectedNames;
};

class CSCMRequestGetSelectFileListResp : public CSCMRequestGetFileListResp {
public:
    CSCMRequestGetSelectFileListResp()
        : CSCMRequestGetFileListResp(CSCMRequestGetSelectFileList::kTypeId) {}
    // The file-list answer, then u32 count and the ids; no list goes out as count 0.
    bool Write(CQMReqBuffer& buffer) override;
    // A count of 0 (or one above 0x7FFFFFFF) leaves no list.
    bool Read(CQMReqBuffer& buffer) override;

    OptionalMember<CAdvDynamicArray> ids;  // u32 ids
};

// Adds the file list family to the message factory.
bool RegisterFileListMessages();
