/*
 * Checks the message factory as a whole, once RegisterAllMessages has filled its table. One test
 * walks the table and sends each registered class through the factory and back; another compares
 * the table with a hand-kept catalogue of ids, in both directions. The last one checks which class
 * is built when an id has no class of its own for the given direction. The table is shared by the
 * whole process, so each test calls RegisterAllMessages itself and can run alone or in any order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestCancelCurrentTransaction.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/protocol/CQMRequestUndefined.h"
#include "messages/RegisterAllMessages.h"

namespace {

// Copies the written part of the buffer, up to GetEnd, into a vector, so that comparing two
// results checks length and content together and a failure prints the bytes.
std::vector<uint8_t> Bytes(const CQMReqBuffer& b) {
    return std::vector<uint8_t>(b.Data(), b.Data() + b.GetEnd());
}

// Makes the label for failure messages: id 0x600 with the response flag off and its class gives
// "0600 request CSCMRequestLogon". The class name must not be null, since it is appended to a
// string; callers without a class pass a placeholder text.
std::string Name(const MessageFactoryEntry& e) {
    char id[16];
    std::snprintf(id, sizeof id, "%04X", unsigned(e.typeId));
    return std::string(id) + (e.response ? " response " : " request ") + e.className;
}

// Builds the smallest message the tests feed to the factory: a header with the given id and flags,
// the "no session" id, and no body. The result shows which class the factory picks for that id and
// direction.
std::unique_ptr<CQMRequest> Build(MessageTypeId id, uint32_t flags) {
    CQMReqBuffer b;
    b.SetHeader(0, id, flags);
    // The session id comes directly after the header in each message, so it is written even when
    // the body is empty.
    b.WriteReqU32(kNoSessionId);
    return CreateMessageFromBuffer(b);
}

TEST(RegisterAllMessages, EveryFamilyJoinsWithoutAClash) {
    EXPECT_TRUE(RegisterAllMessages());
    const size_t count = CQMMessageFactory::List().size();
    // Registering a second time must succeed as well and add nothing. The other tests rely on
    // this, because each of them registers again in the same process.
    EXPECT_TRUE(RegisterAllMessages());
    EXPECT_EQ(CQMMessageFactory::List().size(), count);
}

// Each class of the table: it is built for its key, it carries the response flag its key says,
// and what it writes it reads back the same (written again, the bytes do not change).
TEST(RegisterAllMessages, EveryEntryRoundTripsThroughTheFactory) {
    ASSERT_TRUE(RegisterAllMessages());
    const std::vector<MessageFactoryEntry> table = CQMMessageFactory::List();
    // An empty table would let the loop below pass without checking a single class.
    ASSERT_FALSE(table.empty());
    for (const MessageFactoryEntry& entry : table) {
        // Names the entry in any failure inside the loop, where the same lines run for each class.
        SCOPED_TRACE(Name(entry));
        std::unique_ptr<CQMRequest> made = entry.construct();
        ASSERT_NE(made, nullptr);
        // An entry's key has a direction as well as an id. If the constructed object disagreed
        // with it, its header would lead the receiver to a different entry.
        EXPECT_EQ(made->HasFlag(MessageFlags::Response), entry.response);
        EXPECT_EQ(made->sessionId, kNoSessionId);
        // The entry's id is set by hand so that the header written next leads back to this same
        // entry. Whether the constructor sets the id by itself is checked separately in
        // TheFactoryHoldsTheWholeCatalogue.
        made->typeId = entry.typeId;

        std::unique_ptr<CQMReqBuffer> sent;
        RequestToBuffer(*made, &sent);
        CQMReqBuffer received;
        // A result of 0 would mean that the bytes were not loaded; the test stops there, as there
        // would be nothing meaningful to build from.
        ASSERT_NE(received.LoadReqBufferFromRaw(*sent), 0u);
        std::unique_ptr<CQMRequest> rebuilt = CreateMessageFromBuffer(received);
        ASSERT_NE(rebuilt, nullptr);
        // typeid of the dereferenced pointers compares the exact classes. A cast would also accept
        // a derived class, and a non-null check alone would accept one of the fallback classes.
        EXPECT_EQ(typeid(*rebuilt), typeid(*made));
        EXPECT_EQ(rebuilt->typeId, entry.typeId);

        std::unique_ptr<CQMReqBuffer> again;
        RequestToBuffer(*rebuilt, &again);
        // Comparing bytes works for each class without knowing its fields. It covers the fields as
        // constructed only, and a field that is never written goes unnoticed; the family tests
        // fill in values for that.
        EXPECT_EQ(Bytes(*again), Bytes(*sent));
    }
}

// The catalogue's id table: per id the request class and the answer class (null where the
// answer is the plain answer, built by the factory's fallback, or where no request exists).
struct CatalogueRow {
    MessageTypeId id;
    const char* request;
    // Null says that no entry exists under the response flag, not that no answer can arrive: the
    // fallback is built without being found in the table.
    const char* answer;
};

// Names are compared as text with the registered class name, so they must match it exactly, even
// where the ending differs, as with the "Response" of 0x66F. A new message in this id range needs
// a row here, or the reverse check below fails. A row with two nulls, such as 0x625, still does
// work: it demands that nothing is registered for that id in either direction. Row 0x654 has only
// an answer class.
const CatalogueRow kCatalogue[] = {
    {0x600, "CSCMRequestLogon", "CSCMRequestLogonResp"},
    {0x602, "CSCMRequestLogoff", nullptr},
    {0x603, "CSCMRequestSetUserInfo", nullptr},
    {0x604, "CSCMRequestRemoveUser", nullptr},
    {0x605, "CSCMRequestGetUserList", "CSCMRequestGetUserListResp"},
    {0x606, "CSCMRequestSetSecGroupInfo", nullptr},
    {0x607, "CSCMRequestRemoveSecGroup", nullptr},
    {0x608, "CSCMRequestGetSecGroupList", "CSCMRequestGetSecGroupListResp"},
    {0x609, "CSCMRequestFetchSecurityObject", "CSCMRequestFetchSecurityObjectResp"},
    {0x60A, "CSCMRequestGetBaseRepositoryList", "CSCMRequestGetBaseRepositoryListResp"},
    {0x60B, "CSCMRequestAddBaseRepository", "CSCMRequestAddBaseRepositoryResp"},
    {0x60C, "CSCMRequestRemoveBaseRepository", nullptr},
    {0x610, "CSCMRequestGetSCMOptions", "CSCMRequestGetSCMOptionsResp"},
    {0x611, "CSCMRequestSetSCMOptions", nullptr},
    {0x612, "CSCMRequestFetchQMCoreItemDataForAttach",
     "CSCMRequestFetchQMCoreItemDataForAttachResp"},
    {0x614, "CSCMRequestAddFile", "CSCMRequestAddFileResp"},
    {0x615, "CSCMRequestGetFileList", "CSCMRequestGetFileListResp"},
    {0x616, "CSCMRequestGetFile", "CSCMRequestGetFileResp"},
    {0x617, "CSCMRequestAddQMDatabaseConfigurations", nullptr},
    {0x618, "CSCMRequestRemoveQMDatabaseConfigurations",
     "CSCMRequestRemoveQMDatabaseConfigurationsResp"},
    {0x619, "CSCMRequestSaveQMDatabaseConfigurations", nullptr},
    {0x61A, "CSCMRequestFetchQMDatabaseConfiguration",
     "CSCMRequestFetchQMDatabaseConfigurationResp"},
    {0x61B, "CSCMRequestFetchQMDatabaseConfigurationList",
     "CSCMRequestFetchQMDatabaseConfigurationListResp"},
    {0x61C, "CSCMRequestFetchQMDatabasesFromQMServer",
     "CSCMRequestFetchQMDatabasesFromQMServerResp"},
    {0x61D, "CSCMRequestAddBranch", nullptr},
    {0x61E, "CSCMRequestRemoveBranch", nullptr},
    {0x61F, "CSCMRequestGetBranchList", "CSCMRequestGetBranchListResp"},
    {0x620, "CSCMRequestPromoteBranch", "CSCMRequestPromoteBranchResp"},
    {0x621, "CSCMRequestRebaseBranch", "CSCMRequestRebaseBranchResp"},
    {0x622, "CSCMRequestAddRepository", nullptr},
    {0x623, "CSCMRequestDeleteFileOrDirectory", nullptr},
    {0x624, "CSCMRequestUndeleteFileOrDirectory", nullptr},
    {0x625, nullptr, nullptr},  // CSCMRequestLabelFileOrDirectory: sent only, never received
    {0x626, "CSCMRequestSetWorkDirectory", "CSCMRequestSetWorkDirectoryResp"},
    {0x627, "CSCMRequestChangePassword", nullptr},
    {0x628, "CSCMRequestCheckoutFile", "CSCMRequestCheckoutFileResp"},
    {0x629, "CSCMRequestCheckinFile", "CSCMRequestCheckinFileResp"},
    {0x62A, "CSCMRequestUncheckoutFile", nullptr},
    {0x62B, "CSCMRequestVoidcheckoutFile", nullptr},
    {0x62C, "CSCMRequestProperty", "CSCMRequestPropertyResp"},
    {0x62D, "CSCMRequestHistory", "CSCMRequestHistoryResp"},
    {0x62E, "CSCMGetFilteredServerLog", "CSCMGetFilteredServerLogResp"},
    {0x62F, "CSCMClearServerLog", nullptr},
    {0x633, "CSCMRequestGetLabelList", "CSCMRequestGetLabelListResp"},
    {0x634, "CSCMRequestRebaseFile", "CSCMRequestRebaseFileResp"},
    {0x635, "CSCMRequestPromoteFile", "CSCMRequestPromoteFileResp"},
    {0x636, "CSCMRequestGetSCCIQueryInfoData", "CSCMRequestGetSCCIQueryInfoDataResp"},
    {0x637, "CSCMRequestDoesWorkingDirMapToChildOfRepository",
     "CSCMRequestDoesWorkingDirMapToChildOfRepositoryResp"},
    {0x63D, "CSCMRequestDiffDetails", "CSCMRequestDiffDetailsResp"},
    {0x63E, "CSCMRequestShareFile", nullptr},
    {0x63F, "CSCMRequestHistoryReport", "CSCMRequestHistoryReportResp"},
    {0x640, "CSCMRequestGetCommonAncestor", "CSCMRequestGetCommonAncestorResp"},
    {0x641, "CSCMRequestBundledRequests", "CSCMRequestBundledRequestsResp"},
    {0x642, "CSCMRequestUpgradeMainline", "CSCMRequestUpgradeMainlineResp"},
    {0x643, "CSCMRequestBreakShareFile", nullptr},
    {0x644, "CSCMRequestGetSecurityGroupDetail", "CSCMRequestGetSecurityGroupDetailResp"},
    {0x645, "CSCMRequestSaveSecurityGroupDetail", nullptr},
    {0x646, "CSCMRequestGetBranchProperties", "CSCMRequestGetBranchPropertiesResp"},
    {0x647, "CSCMRequestSetBranchProperties", nullptr},
    {0x648, "CSCMRequestGetRepositorySecurityProperties",
     "CSCMRequestGetRepositorySecurityPropertiesResp"},
    {0x649, "CSCMRequestSetRepositorySecurityProperties", nullptr},
    {0x64A, "CSCMRequestGetNewSecurityObject", "CSCMRequestGetNewSecurityObjectResp"},
    {0x64B, "CSCMRequestResetSecurityForBaseRepo", nullptr},
    {0x64C, "CSCMRequestGetShadowFolderStubList", "CSCMRequestGetShadowFolderStubListResp"},
    {0x64D, "CSCMRequestAddShadowFolder", nullptr},
    {0x64E, "CSCMRequestRemoveShadowFolder", nullptr},
    {0x64F, "CSCMRequestRollbackFile", nullptr},
    {0x650, "CSCMRequestFreezeBranch", nullptr},
    {0x651, "CSCMRequestUnfreezeBranch", nullptr},
    {0x652, "CSCMRequestUpdateShadowFolder", nullptr},
    {0x653, "CSCMRequestGetFilteredFileList", "CSCMRequestGetFilteredFileListResp"},
    {0x654, nullptr, "CQMRequestAdvancedFilterStatusResponse"},
    {0x656, "CSCMRequestRenameBranch", nullptr},
    {0x657, "CSCMRequestRenameFileOrRepo", nullptr},
    {0x658, "CSCMRequestBranchHistory", "CSCMRequestBranchHistoryResp"},
    {0x65B, "CSCMRequestRestoreBranch", nullptr},
    {0x65C, "CSCMRequestGetBranchListForRestoreDestroy",
     "CSCMRequestGetBranchListForRestoreDestroyResp"},
    {0x65D, "CSCMRequestGetGlobalUserList", "CSCMRequestGetGlobalUserListResp"},
    {0x65E, "CSCMRequestRetrieveGlobalUsers", nullptr},
    {0x65F, "CSCMRequestGetTriggerList", "CSCMRequestGetTriggerListResp"},
    {0x660, "CSCMRequestChangeTrigger", nullptr},
    {0x661, "CSCMRequestProcessTriggers", nullptr},
    {0x662, "CSCMRequestDoneWithMultipleTransactions", nullptr},
    {0x663, "CSCMRequestGetWorkingDirectories", "CSCMRequestGetWorkingDirectoriesResp"},
    {0x664, "CSCMRequestRemoveWorkingDirectory", nullptr},
    {0x665, "CSCMRequestChangeBranchType", nullptr},
    {0x666, "CSCMRequestFetchFullQMCoreItemDataForQMProIntegration",
     "CSCMRequestFetchFullQMCoreItemDataForQMProIntegrationResp"},
    {0x668, "CSCMRequestLabeledFilesReport", "CSCMRequestLabeledFilesReportResp"},
    {0x669, "CSCMRequestFetchDefectFilterList", "CSCMRequestFetchDefectFilterListResp"},
    {0x66A, "CSCMRequestGetFilesChangedDuringLastRebase",
     "CSCMRequestGetFilesChangedDuringLastRebaseResp"},
    {0x66B, "CSCMRequestRollbackLastRebaseOfFile", "CSCMRequestRollbackLastRebaseOfFileResp"},
    {0x66C, "CSCMRequestGetBranchesPromotedTo", "CSCMRequestGetBranchesPromotedToResp"},
    {0x66D, "CSCMRequestGetFilesChangedDuringPromote",
     "CSCMRequestGetFilesChangedDuringPromoteResp"},
    {0x66E, "CSCMRequestRollbackPromoteOfFile", "CSCMRequestRollbackPromoteOfFileResp"},
    {0x66F, "CSCMRequestGetVersionInfoForManualPromoteRebaseRollback",
     "CSCMRequestGetVersionInfoForManualPromoteRebaseRollbackResponse"},
    {0x672, "CSCMRequestNewNameChangelist", "CSCMRequestNewNameChangelistResp"},
    {0x673, "CSCMRequestAddEditEventInChangelist", nullptr},
    {0x674, "CSCMRequestGetChangelists", "CSCMRequestGetChangelistsResp"},
    {0x675, "CSCMRequestMoveRemoveEventsInChangelist", nullptr},
    {0x676, "CSCMRequestRemoveChangelist", nullptr},
    {0x677, "CSCMRequestStartChangelistCommitQueue", nullptr},
    {0x678, "CSCMRequestEndChangelistCommitQueue", "CSCMRequestEndChangelistCommitQueueResp"},
    {0x67A, "CSCMRequestGetRepoQMProIntegrationSettings",
     "CSCMRequestGetRepoQMProIntegrationSettingsResp"},
    {0x67B, "CSCMRequestGetSelectFileList", "CSCMRequestGetSelectFileListResp"},
    {0x67D, "CSCMRequestGetFileListByEventTimeStampRange",
     "CSCMRequestGetFileListByEventTimeStampRangeResp"},
    {0x686, "CSCMRequestAttachSCMFileToDefect", nullptr},
    {0x68D, "CSCMRequestGetThumbnails", "CSCMRequestGetThumbnailsResp"},
    {0x68F, "CSCMRequestGetFilteredLogByDateTimeRange",
     "CSCMRequestGetFilteredLogByDateTimeRangeResp"},
    {0x690, "CSCMRequestBreakShareAcrossAllBranches", nullptr},
    {0x691, "CSCMRequestSetBranchAttributes", nullptr},
    {0x692, "CSCMRequestGetFileVersionDiff", "CSCMRequestGetFileVersionDiffResp"},
    {0x693, "CSCMRequestGetBranchDiff", "CSCMRequestGetBranchDiffResp"},
    {0x694, "CSCMRequestCopyFile", "CSCMRequestCopyFileResp"},
    {0x695, "CSCMRequestQueueSCMFileListToDefect", "CSCMRequestQueueSCMFileListToDefectResp"},
    {0x696, "CSCMRequestGetRepositoryTree", "CSCMRequestGetRepositoryTreeResp"},
    {0x697, "CSCMRequestGetCustomFieldDefinitions", "CSCMRequestGetCustomFieldDefinitionsResp"},
    {0x698, "CSCMRequestChangeCustomFieldDefinition", nullptr},
    {0x699, "CSCMRequestSetCustomFieldDeleted", nullptr},
    {0x69A, "CSCMRequestSetCustomFieldDefinitionsOrder", nullptr},
    {0x69B, "CSCMRequestSetCustomFieldValues", nullptr},
    {0x69C, "CSCMRequestLockDatabase", "CSCMRequestLockDatabaseResp"},
    {0x69D, "CSCMRequestConflictingCustomFields", "CSCMRequestConflictingCustomFieldsResp"},
    {0x69E, "CSCMRequestAddDeleteConflictingCustomFieldStateWorkflow", nullptr},
    {0x69F, "CSCMRequestGetWorkflow", "CSCMRequestGetWorkflowResp"},
    {0x6A0, "CSCMRequestChangeState", nullptr},
    {0x6A1, "CSCMRequestChangeWorkflow", nullptr},
    {0x6A2, "CSCMRequestChangeDefaultWorkflow", nullptr},
    {0x6A3, "CSCMRequestSetStateDeleted", nullptr},
    {0x6A4, "CSCMRequestRemoveWorkflow", nullptr},
    {0x6A6, "CSCMRequestSetState", nullptr},
    {0x6A7, "CSCMRequestConflictingStatesAndWorkflows",
     "CSCMRequestConflictingStatesAndWorkflowsResp"},
    {0x6A8, "CSCMRequestAddDeleteConflictingState", nullptr},
    {0x6A9, "CSCMRequestAddDeleteConflictingWorkflow",
     "CSCMRequestAddDeleteConflictingWorkflowResp"},
    {0x6AA, "CSCMRequestFetchQMDefectViewByDefectId", "CSCMRequestFetchQMDefectViewByDefectIdResp"},
    {0x6AC, "CSCMRequestGetReportList", "CSCMRequestGetReportListResp"},
    {0x6AD, "CSCMRequestAddEditReport", nullptr},
    {0x6AE, "CSCMRequestDeleteReport", nullptr},
    {0x6AF, "CSCMRequestGenerateReport", "CSCMRequestGenerateReportResp"},
    {0x6B2, "CSCMRequestGetNamedFilterList", "CSCMRequestGetNamedFilterListResp"},
    {0x6B3, "CSCMRequestGetNamedFilter", "CSCMRequestGetNamedFilterResp"},
    {0x6B4, "CSCMRequestAddEditNamedFilter", nullptr},
    {0x6B5, "CSCMRequestDeleteNamedFilter", nullptr},
    {0x6BB, "CSCMRequestClientToProxyGetFile", "CSCMRequestClientToProxyGetFileResp"},
    {0x6BC, "CSCMRequestGetProxyServerItemList", "CSCMRequestGetProxyServerItemListResp"},
    {0x6BD, "CSCMRequestChangeProxyServerItem", nullptr},
    {0x6BE, "CSCMRequestSetProxyServerItemDeleted", nullptr},
    {0x6C0, "CSCMRequestGetUserSummaryList", "CSCMRequestGetUserSummaryListResp"},
    {0x6C1, "CSCMRequestGetSecGroupSummaryList", "CSCMRequestGetSecGroupSummaryListResp"},
    {0x6C8, "CSCMRequestAddEditRDBMSConnection", nullptr},
    {0x6C9, "CSCMRequestGetRDBMSConnection", "CSCMRequestGetRDBMSConnectionResp"},
    {0x6CA, "CSCMRequestGetRDBMSConnectionList", "CSCMRequestGetRDBMSConnectionListResp"},
    {0x6CB, "CSCMRequestDeleteRDBMSConnection", nullptr},
    {0x6CC, "CSCMRequestTestRDBMSConnection", "CSCMRequestTestRDBMSConnectionResp"},
    {0x6CD, "CSCMRequestGetAnnotation", "CSCMRequestGetAnnotationResp"},
    {0x6CE, "CSCMRequestGetFileInRelatedBranch", "CSCMRequestGetFileInRelatedBranchResp"},
    {0x6CF, "CSCMRequestGetAvailVelmarinDbsForRDBMS", "CSCMRequestGetAvailVelmarinDbsForRDBMSResp"},
    {0x6D0, "CSCMRequestChangeConvertServerDB", "CSCMRequestChangeConvertServerDBResp"},
    {0x6D1, "CSCMRequestConvertServerDBStatus", "CSCMRequestConvertServerDBStatusResp"},
    {0x6D2, "CSCMRequestEndConvertServerDBProcess", nullptr},
    {0x6D3, "CSCMRequestConvertMainline", nullptr},
    {0x6D4, nullptr, nullptr},  // CSCMRequestUpdateLabel: sent only, never received
    {0x6D5, nullptr, nullptr},  // CSCMRequestDeleteLabel: sent only, never received
    {0x6DA, "CSCMRequestGetEnhancedLabelList", "CSCMRequestGetEnhancedLabelListResp"},
    {0x6DB, "CSCMRequestDestroyMainline", nullptr},
    {0x6DC, nullptr, "CSCMRequestGetOldLabelListResp"},
    {0x6DE, nullptr, "CSCMRequestGetOldLabelBranchListResp"},
    {0x6E1, "CSCMRequestGetReportingServiceList", "CSCMRequestGetReportingServiceListResp"},
    {0x6E4, "CSCMRequestGetStylesheetsForReportType", "CSCMRequestGetStylesheetsForReportTypeResp"},
    {0x6E5, "CSCMRequestGetQMFieldDisplayNameList", "CSCMRequestGetQMFieldDisplayNameListResp"},
    {0x6E6, "CSCMRequestAttachToQuillmarkWithEvents", "CSCMRequestAttachToQuillmarkWithEventsResp"},
    {0x6E7, "CSCMRequestGetIDFromPath", "CSCMRequestGetIDFromPathResp"},
    {0x6E8, "CSCMRequestGetPathFromID", "CSCMRequestGetPathFromIDResp"},
};

// Every id of the catalogue has exactly its classes registered under both response flags, and
// nothing else is registered under a catalogue id: a family left out cannot pass.
TEST(RegisterAllMessages, TheFactoryHoldsTheWholeCatalogue) {
    ASSERT_TRUE(RegisterAllMessages());
    // Collects the row ids during the first pass for the reverse check at the end.
    std::set<MessageTypeId> ids;
    for (const CatalogueRow& row : kCatalogue) {
        ids.insert(row.id);
        // Each row leads to two lookups. For 0x602 the request lookup must find CSCMRequestLogoff
        // and the response lookup must find nothing.
        for (const bool response : {false, true}) {
            const char* expected = response ? row.answer : row.request;
            // Starts out zeroed and is read only when Find reports success.
            MessageFactoryEntry found{};
            const bool registered = CQMMessageFactory::Find(row.id, response, found);
            // Name needs a text even where no class is expected, hence "(none)". The entry is a
            // temporary made for the label alone, so its constructor function can stay null.
            SCOPED_TRACE(Name({row.id, response, expected ? expected : "(none)", nullptr}));
            // Fails in both directions: when a listed class is missing from the table and when a
            // class is registered where the row has null.
            EXPECT_EQ(registered, expected != nullptr);
            // The check above does not stop the test, so this guard keeps a mismatch from
            // comparing a null name or calling a constructor that was not found. The remaining
            // rows are still checked.
            if (registered && expected) {
                EXPECT_STREQ(found.className, expected);
                std::unique_ptr<CQMRequest> made = found.construct();
                ASSERT_NE(made, nullptr);
                // Nothing has assigned the id here, unlike in the round trip test, so this shows
                // that construction alone gives the right one.
                EXPECT_EQ(made->typeId, row.id);
                EXPECT_EQ(made->HasFlag(MessageFlags::Response), response);
            }
        }
    }
    // The reverse direction: the loop above only looks at ids that have a row, so a class
    // registered under an unlisted id would slip past it.
    for (const MessageFactoryEntry& entry : CQMMessageFactory::List()) {
        // The range runs from 0x600 up to and including 0x7FF. Ids outside it, such as the 0xEEEE
        // used in the next test, are not held to the catalogue.
        if (entry.typeId >= 0x600 && entry.typeId < 0x800) {
            EXPECT_TRUE(ids.count(entry.typeId)) << Name(entry) << " is not in the catalogue";
        }
    }
}

TEST(RegisterAllMessages, KnownAndUnknownIds) {
    ASSERT_TRUE(RegisterAllMessages());
    // The two flag values differ in the lowest bit, the one that marks a response. With 0x400,
    // 0xEEEE gives its own class and the unknown 0x1234 gives CQMRequestUndefined. With 0x401 both
    // give the plain CQMRequestResponse, so a response without a class of its own is never built
    // as undefined.
    const struct {
        MessageTypeId id;
        uint32_t flags;
        // A type_info cannot be copied, so the row holds a reference; the objects that typeid
        // refers to live until the program ends.
        const std::type_info& built;
    } cases[] = {
        {0xEEEE, 0x400, typeid(CQMRequestCancelCurrentTransaction)},
        {0xEEEE, 0x401, typeid(CQMRequestResponse)},
        {0x1234, 0x400, typeid(CQMRequestUndefined)},
        {0x1234, 0x401, typeid(CQMRequestResponse)},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CQMRequest> m = Build(c.id, c.flags);
        ASSERT_NE(m, nullptr);
        // Compares the exact class, which matters because a plain cast to a base class would not
        // tell a fallback from a class derived from it. The hexadecimal output affects only the
        // failure text.
        EXPECT_EQ(typeid(*m), c.built) << std::hex << c.id << " " << c.flags;
    }
}

}  // namespace
