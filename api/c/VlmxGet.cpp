// The get functions: a file or a repository copied from the server into a local directory,
// the newest versions, a version, those of a label or those of a moment. All six run one body,
// RunGetCommand, on the get command's adapter.

#include <charconv>

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIGet.h"
#include "api/c/FlagArgument.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"

namespace {

// The repository functions pass this in place of a file name, so that its check passes.
constexpr const char* kNotUsed = "NotUsed";
constexpr const char* kNoLocalPath = "Local file path not defined.";
constexpr const char* kNoLabel = "Label parameter not defined.";
constexpr const char* kBadTimestamp = "Timestamp parameter not valid.";

// What one get asks for, as the exported function received it.
struct GetRequest {
    const char* repository = nullptr;
    bool wholeRepository = false;  // the repository functions: no file name
    const char* fileName = nullptr;
    const char* localPath = nullptr;
    int type = VLMX_TIMESTAMP_CURRENT;  // as the caller passed it: not yet checked
    uint32_t* version = nullptr;        // the version out-pointer, or null
    bool byVersion = false;             // *version names the version to get
    int makeWriteable = 0;
    const char* label = nullptr;  // required when selector is by label
    int64_t timestamp = 0;        // seconds since 1970; used when selector is by timestamp
    uint32_t selector = CSCMCLIGet::kNewest;
    int recursive = 0;
    int includeRemoved = 0;
};

void Fail(const char* detail, int& result) {
    SetLastErrorDetail(detail);
    result = VLMX_ERR_INVALID_PARAMETER;
}

// The version the command reported, as the caller's number: the decimal digits it begins with.
// It reports none when several files were fetched, and the server's text need not begin with a
// digit; either gives 0, as do digits past 32 bits, so no version is ever made up.
uint32_t VersionNumber(const CQMString& text) {
    const char* begin = text.GetText();
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(begin, begin + text.GetLength(), number);
    return error == std::errc() && end != begin ? number : 0;
}

int RunGetCommand(VLMXContext* context, const GetRequest& get) {
    if (const int begun = BeginOperation(context)) return begun;
    const CQMString repository = ApiText(get.repository);
    const CQMString fileName = ApiText(get.wholeRepository ? kNotUsed : get.fileName);
    const CQMString branch = ApiText(context->branch);
    const CQMString localPath = ApiText(get.localPath);
    const CQMString label = ApiText(get.label);
    int result = VLMX_OK;
    if (!CheckItemArguments(repository, fileName, branch, result)) return result;
    if (!CheckRangeArgument(get.type, VLMX_TIMESTAMP_CURRENT, VLMX_TIMESTAMP_CHECKIN,
                            "Timestamp type", result)) {
        return result;
    }
    if (localPath.IsEmpty()) {
        Fail(kNoLocalPath, result);
        return result;
    }
    if (get.selector == CSCMCLIGet::kByLabel && label.IsEmpty()) {
        Fail(kNoLabel, result);
        return result;
    }
    COVDateTime timestamp;
    if (get.selector == CSCMCLIGet::kByTimestamp && !timestamp.SetFromTimeT(get.timestamp)) {
        Fail(kBadTimestamp, result);
        return result;
    }
    CQMString versionText;
    if (get.byVersion) versionText.SetUnsigned(*get.version);

    CQMStringList items;
    items.AddString(get.wholeRepository ? CQMString("") : fileName);
    CSCMAPIGet command;
    // Through the interface nothing is asked: every listed file is fetched and replaced.
    command.m_WritableFileAction = CSCMCLIGet::kReplace;
    command.m_Force = 1;
    command.m_Quiet = 0;
    command.SetParameters(*context, items, branch, repository, FlagArgument(get.recursive),
                          uint32_t(get.type), versionText, localPath,
                          FlagArgument(get.makeWriteable), FlagArgument(get.includeRemoved), label,
                          timestamp, get.selector);
    result = RunApiCommand(*context, command);
    if (result == VLMX_OK && !get.wholeRepository && command.m_FilesListed == 0) {
        // A name or pattern that matches no file got nothing: that is not a success.
        CQMString detail("No file matches ");
        detail.AppendUtf8(fileName.GetText());
        detail.AppendUtf8(" in ");
        detail.AppendUtf8(repository.GetText());
        detail.AppendUtf8(".");
        SetLastErrorDetail(detail);
        return VLMX_ERR_FAILED;
    }
    if (result == VLMX_OK && get.version) *get.version = VersionNumber(command.m_Version);
    return result;
}

int GetFile(VLMXContext* context, GetRequest get) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY),
                             [&] { return RunGetCommand(context, get); });
}

}  // namespace

extern "C" VLMX_API int vlmx_get_file(VLMXContext* context, const char* repository,
                                      const char* filename, const char* localPath,
                                      VLMXTimestampType type, uint32_t* version,
                                      int makeWriteable) {
    GetRequest get;
    get.repository = repository;
    get.fileName = filename;
    get.localPath = localPath;
    get.type = EnumArgument(type);
    get.version = version;
    get.byVersion = version && *version != 0;
    get.selector = get.byVersion ? CSCMCLIGet::kByVersion : CSCMCLIGet::kNewest;
    get.makeWriteable = makeWriteable;
    return GetFile(context, get);
}

extern "C" VLMX_API int vlmx_get_file_by_label(VLMXContext* context, const char* repository,
                                               const char* filename, const char* localPath,
                                               VLMXTimestampType type, const char* label,
                                               uint32_t* version, int makeWriteable) {
    GetRequest get;
    get.repository = repository;
    get.fileName = filename;
    get.localPath = localPath;
    get.type = EnumArgument(type);
    get.label = label;
    get.version = version;
    get.selector = CSCMCLIGet::kByLabel;
    get.makeWriteable = makeWriteable;
    return GetFile(context, get);
}

extern "C" VLMX_API int vlmx_get_file_by_timestamp(VLMXContext* context, const char* repository,
                                                   const char* filename, const char* localPath,
                                                   int64_t timestamp, VLMXTimestampType type,
                                                   uint32_t* version, int makeWriteable) {
    GetRequest get;
    get.repository = repository;
    get.fileName = filename;
    get.localPath = localPath;
    get.timestamp = timestamp;
    get.type = EnumArgument(type);
    get.version = version;
    get.selector = CSCMCLIGet::kByTimestamp;
    get.makeWriteable = makeWriteable;
    return GetFile(context, get);
}

extern "C" VLMX_API int vlmx_get_repo(VLMXContext* context, const char* repository,
                                      const char* localDir, int recursive, VLMXTimestampType type,
                                      int makeWriteable) {
    GetRequest get;
    get.repository = repository;
    get.wholeRepository = true;
    get.localPath = localDir;
    get.recursive = recursive;
    get.type = EnumArgument(type);
    get.makeWriteable = makeWriteable;
    return GetFile(context, get);
}

extern "C" VLMX_API int vlmx_get_repo_by_label(VLMXContext* context, const char* repository,
                                               const char* localDir, VLMXTimestampType type,
                                               const char* label, int recursive,
                                               int makeWriteable) {
    GetRequest get;
    get.repository = repository;
    get.wholeRepository = true;
    get.localPath = localDir;
    get.type = EnumArgument(type);
    get.label = label;
    get.recursive = recursive;
    get.makeWriteable = makeWriteable;
    get.selector = CSCMCLIGet::kByLabel;
    get.includeRemoved = 1;
    return GetFile(context, get);
}

extern "C" VLMX_API int vlmx_get_repo_by_timestamp(VLMXContext* context, const char* repository,
                                                   const char* localDir, int64_t timestamp,
                                                   int recursive, VLMXTimestampType type,
                                                   int makeWriteable, int includeRemovedFiles) {
    GetRequest get;
    get.repository = repository;
    get.wholeRepository = true;
    get.localPath = localDir;
    get.timestamp = timestamp;
    get.recursive = recursive;
    get.type = EnumArgument(type);
    get.makeWriteable = makeWriteable;
    get.selector = CSCMCLIGet::kByTimestamp;
    get.includeRemoved = includeRemovedFiles;
    return GetFile(context, get);
}
