/*
 * Runs the registration function of the core messages and of each message family, and reports
 * whether all of them succeeded. The work happens inside the initializer of a function-local
 * static, so it is done on the first call and later calls return the stored result. One failing
 * family does not stop the others from registering.
 */
#include "messages/RegisterAllMessages.h"

#include "core/protocol/RegisterCoreMessages.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/BranchAdminMessages.h"
#include "messages/BranchMessages.h"
#include "messages/BundleMessages.h"
#include "messages/ChangelistMessages.h"
#include "messages/CustomFieldMessages.h"
#include "messages/DatabaseMessages.h"
#include "messages/FileListMessages.h"
#include "messages/FileQueryMessages.h"
#include "messages/GetFileMessages.h"
#include "messages/GlobalUserMessages.h"
#include "messages/IssueTrackerAttachMessages.h"
#include "messages/IssueTrackerLinkMessages.h"
#include "messages/LabelMessages.h"
#include "messages/ListingStatusMessages.h"
#include "messages/LogonMessages.h"
#include "messages/MainlineMessages.h"
#include "messages/NamedFilterMessages.h"
#include "messages/PromoteRebaseRollbackMessages.h"
#include "messages/PropertyMessages.h"
#include "messages/ProxyMessages.h"
#include "messages/QueryMessages.h"
#include "messages/RenameRollbackMessages.h"
#include "messages/ReportMessages.h"
#include "messages/RepositoryIdMessages.h"
#include "messages/RepositoryMessages.h"
#include "messages/RepositoryTreeMessages.h"
#include "messages/SecurityDetailMessages.h"
#include "messages/SecurityGroupMessages.h"
#include "messages/ServerLogMessages.h"
#include "messages/ShadowFolderMessages.h"
#include "messages/ShareMessages.h"
#include "messages/TriggerMessages.h"
#include "messages/UserMessages.h"
#include "messages/WorkflowMessages.h"

bool RegisterAllMessages() {
    // C++ initializes a local static once, even when several threads make the first call together;
    // the others wait for it. A false result is stored too, so calling again does not retry. No
    // registration function may call RegisterAllMessages itself, since re-entering this
    // initializer is undefined behaviour.
    static const bool ok = [] {
        bool all = RegisterCoreMessages();
        // The call stands to the left of && so that it runs whatever came before. If the logon
        // family returns false, all becomes false, RegisterGetFileMessages still runs, and true &&
        // false keeps the total false. Written as all && RegisterXxxMessages(), the first failure
        // would skip every later family.
        all = RegisterLogonMessages() && all;
        all = RegisterGetFileMessages() && all;
        all = RegisterProxyMessages() && all;
        all = RegisterMainlineMessages() && all;
        all = RegisterBranchMessages() && all;
        all = RegisterBranchAdminMessages() && all;
        all = RegisterPromoteRebaseRollbackMessages() && all;
        all = RegisterGlobalUserMessages() && all;
        all = RegisterShareMessages() && all;
        all = RegisterAddCheckinFileMessages() && all;
        all = RegisterRenameRollbackMessages() && all;
        all = RegisterChangelistMessages() && all;
        all = RegisterRepositoryMessages() && all;
        all = RegisterFileListMessages() && all;
        all = RegisterListingStatusMessages() && all;
        all = RegisterLabelMessages() && all;
        all = RegisterRepositoryTreeMessages() && all;
        all = RegisterSecurityDetailMessages() && all;
        all = RegisterSecurityGroupMessages() && all;
        all = RegisterBundleMessages() && all;
        all = RegisterIssueTrackerLinkMessages() && all;
        all = RegisterPropertyMessages() && all;
        all = RegisterRepositoryIdMessages() && all;
        all = RegisterUserMessages() && all;
        all = RegisterServerLogMessages() && all;
        all = RegisterNamedFilterMessages() && all;
        all = RegisterDatabaseMessages() && all;
        all = RegisterReportMessages() && all;
        all = RegisterCustomFieldMessages() && all;
        all = RegisterWorkflowMessages() && all;
        all = RegisterQueryMessages() && all;
        all = RegisterTriggerMessages() && all;
        all = RegisterShadowFolderMessages() && all;
        all = RegisterFileQueryMessages() && all;
        all = RegisterIssueTrackerAttachMessages() && all;
        // Each catalogue family adds its line here: all = RegisterXxxMessages() && all;
        return all;
    }();
    return ok;
}
