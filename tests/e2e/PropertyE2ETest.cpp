// The property command and the property functions against the stand-in server's file and
// repository records: the listings, the settings the server applies before it answers, and
// the records the four functions fill (check-outs with and without comments, share bases and
// shared files, removed counts), with their refusals and allocation failures.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/CSCMCLIAdd.h"
#include "commands/CSCMCLIProperty.h"
#include "messages/CustomFieldMessages.h"
#include "messages/PropertyMessages.h"
#include "model/CRepositoryFile.h"
#include "model/CRepositoryObj.h"
#include "model/CSCMCustomField.h"
#include "tests/api/c/FailingResultAllocations.h"
#include "tests/e2e/StandInFixture.h"

namespace {

using e2e::StandInTest;

// Drops carriage returns, so that the expected texts below can be written with a bare "\n"
// whichever line ends the command prints: "a\r\nb" becomes "a\nb". The tests pass output through
// it, while errors is compared as it comes.
std::string Plain(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

// Directory and computer are derived from the user, so "ann" gives /home/ann/src and pc-ann, the
// values that the listing and record tests look for. The version is set as text, "4", and is read
// back as the number 4 through the C functions.
std::unique_ptr<CSCMCheckoutInfo> Checkout(const char* user, const char* comment, bool exclusive) {
    auto c = std::make_unique<CSCMCheckoutInfo>();
    c->user = user;
    c->comment = comment;
    c->directory = ("/home/" + std::string(user) + "/src").c_str();
    c->computer = ("pc-" + std::string(user)).c_str();
    c->version = "4";
    c->flags = exclusive ? kCheckoutExclusive : 0;
    c->checkedOutAt = COVDateTime(2024, 3, 1, 12, 0, 0);
    return c;
}

// Fills the same type, size, version and dates for each file, so the tests can count on them: type
// 2 is listed as "Text file", the size as "120 bytes". With no share paths given, sharePaths keeps
// its initial state instead of getting an empty list.
std::unique_ptr<CRepositoryFile> File(const char* name, uint32_t flags,
                                      std::vector<const char*> sharePaths = {}) {
    auto f = std::make_unique<CRepositoryFile>();
    f->name = name;
    f->flags = flags;
    f->fileType = 2;
    f->size = 120;
    f->currentVersion = "4";
    f->lastCheckin = COVDateTime(2024, 2, 1, 8, 0, 0);
    f->lastModified = COVDateTime(2024, 1, 31, 20, 0, 0);
    if (!sharePaths.empty()) {
        f->sharePaths = std::make_unique<CQMStringList>();
        for (const char* p : sharePaths) f->sharePaths->AddText(p);
    }
    return f;
}

class PropertyE2E : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // The file's own path stands second and the base's path first. The listing marks the first
        // with "[share base]", and the share record gives it as baseShare.
        auto shared = File("a.c", kRepositoryFileShared, {"Main/base/a.c", "Main/src/a.c"});
        shared->checkouts = std::make_unique<CSCMCheckoutInfoList>();
        shared->checkouts->AddCheckout(Checkout("ann", "fix", true));
        // The counterpart of ann's check-out: an empty comment and no exclusive flag. The listing
        // then leaves out the comment line and "(exclusive)", and the C record has NULL for the
        // comment.
        shared->checkouts->AddCheckout(Checkout("bob", "", false));
        shared->customFieldValues = std::make_unique<CSCMCustomFieldValueList>();
        auto value = std::make_unique<CSCMCustomFieldValue>();
        // Type 2 and id 7 must agree with the definition added further down. The value holds no
        // name of its own, so "Points" in the listing comes from that definition and 42 from here.
        value->SetFieldType(2);
        value->SetFieldId(7);
        value->ReplaceValue(int32_t(42));
        shared->customFieldValues->Append(std::move(value));
        auto version = std::make_unique<CSCMVersionInfo>();
        // Shown when the listing is asked for with -x, where this record is printed as "4
        // (ann)(note - Promoted W/O Merge)".
        version->version = 4;
        version->firstText = "ann";
        version->secondText = "note";
        version->flags = 0x2;
        shared->versions.Append(std::move(version));
        properties().SetFile("Main", "Main/src/a.c", std::move(shared));
        properties().SetFile(
            "Main", "Main/src/base.c",
            File("base.c", kRepositoryFileShareBase, {"Main/src/base.c", "Main/x/base.c"}));
        properties().SetFile("Main", "Main/src/plain.c", File("plain.c", 0));
        auto points = CreateCustomFieldFromType(2);
        points->SetId(7);
        points->name = "Points";
        properties().AddDefinition(std::move(points));

        auto repo = std::make_unique<CRepositoryObjStub>();
        repo->name = "src";
        repo->comment = "the sources";
        // Together these two give the repository settings of its own: the listing prints the whole
        // integration block, with defect attachment "required", until a request with -i makes it
        // use the parent's settings.
        repo->inheritIntegration = 0;
        repo->integration.defectAttachment = 3;
        for (int i = 0; i < 5; ++i) {
            auto f = File(("f" + std::to_string(i) + ".c").c_str(), 0);
            // Marks f1.c and f3.c as deleted. They stay in the list, so the totals read 5 files
            // with 2 deleted, not 3 files.
            f->SetDeleted(i == 1 || i == 3);
            repo->files.Append(std::move(f));
        }
        for (const char* name : {"lib", "old"}) {
            auto sub = std::make_unique<CRepositoryObj>();
            sub->name = name;
            sub->SetDeleted(std::string(name) == "old");
            repo->subRepositories.Append(std::move(sub));
        }
        // Comments for deleted items, first for files and then for sub-repositories. The one under
        // 2 comes out beside f1.c, second of the files, and "retired" beside old, second of the
        // sub-repositories. f3.c is given none, so its line in the listing ends after the name.
        properties().SetRepository("Main", "Main/src", std::move(repo), {{2, "gone for good"}},
                                   {{2, "retired"}});
    }
    TestServerProperty& properties() { return standIn.properties; }
    // Runs one property command on a fresh command object. The output is emptied first, so that a
    // search cannot match text left by an earlier run in the same test. The return value and
    // lastCode are separate results: a run can return 0 and still leave a code.
    int Run(const std::vector<std::string>& arguments) {
        output.clear();
        CSCMCLIProperty property;
        const int rc = RunCommand(property, "property", arguments);
        lastCode = property.errorCode;
        return rc;
    }
    // The error code of the latest Run, copied out because the command object ends with that call.
    uint8_t lastCode = 0;
};

TEST_F(PropertyE2E, FileListingWithCheckoutsSharesAndCustomFields) {
    ASSERT_EQ(Run({"a.c", "-pMain/src", "-bMain"}), 0) << errors;
    const std::string text = Plain(output);
    // Each entry is a run of neighbouring lines with its line ends, so the order inside a block is
    // checked as well as its words. "Version:             4\n" for bob, for instance, fails if
    // "(exclusive)" follows the number. The order of the blocks among themselves is not checked.
    for (const char* line :
         {"File name with path:     Main/src/a.c\nBranch:                  Main\n",
          "Type:                    Text file\nExpand Keywords:         Default\n"
          "Size:                    120 bytes\nLatest version:          4\n",
          "  Checkout user:       ann\n  Version:             4  (exclusive)\n",
          "\n  Comments:            fix\n  Checkout directory:  /home/ann/src\n",
          "  Checkout user:       bob\n  Version:             4\n",
          "File is shared\n List of shared files:\n  Main/base/a.c [share base]\n  Main/src/a.c\n",
          "Custom Field Values:\n\tField Name: Points\t\tValue: 42\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n---\n" << text;
    }
    // bob's check-out has no comment line.
    EXPECT_EQ(text.find("Comments:            \n"), std::string::npos);

    // The archive part belongs to -x, so it must be absent from the plain listing before the next
    // run asks for it.
    EXPECT_EQ(text.find("Archive name:"), std::string::npos);
    ASSERT_EQ(Run({"a.c", "-pMain/src", "-bMain", "-x"}), 0) << errors;
    EXPECT_NE(
        Plain(output).find("\nArchive name: a.c (branched:false)\n4  (ann)(note - Promoted W/O "
                           "Merge)\nCustom Field Values:"),
        std::string::npos)
        << output;

    // Definitions that cannot be read: the heading stays, the code is set, the command succeeds.
    standIn.Refuse(CSCMRequestGetCustomFieldDefinitions::kTypeId, 16, "No definitions.");
    ASSERT_EQ(Run({"a.c", "-pMain/src", "-bMain"}), 0) << errors;
    EXPECT_NE(Plain(output).find("Custom Field Values:\n"), std::string::npos);
    EXPECT_EQ(Plain(output).find("Field Name"), std::string::npos);
    EXPECT_EQ(lastCode, 16);

    // base.c was set up without check-outs, hence the first line. In the listing of the base
    // itself its path has no "[share base]" mark: the expected text goes straight from the path to
    // the line end.
    ASSERT_EQ(Run({"base.c", "-pMain/src", "-bMain"}), 0) << errors;
    EXPECT_NE(Plain(output).find("File is not checked out\nFile is a share base\n List of shared "
                                 "files:\n  Main/src/base.c\n  Main/x/base.c\n"),
              std::string::npos)
        << output;
}

TEST_F(PropertyE2E, SettingsAreAppliedBeforeTheAnswerIsShown) {
    ASSERT_EQ(Run({"plain.c", "-pMain/src", "-bMain", "-tbinary", "-kON"}), 0) << errors;
    EXPECT_NE(
        Plain(output).find("Type:                    Binary file\nExpand Keywords:         On\n"),
        std::string::npos)
        << output;
    const auto stored = properties().GetFile("Main", "Main/src/plain.c");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->fileType, 3);
    EXPECT_EQ(stored->keywordExpansion, 2);

    // "/" stands for the repository that -p names. The request sets the test case mode, turns the
    // override off and names the connection; it says nothing of defects or requirements, so
    // "required" for defects is still the 3 from SetUp.
    ASSERT_EQ(Run({"/", "-pMain/src", "-bMain", "-arequire:testcase", "-o-", "-sTracker"}), 0)
        << errors;
    std::string text = Plain(output);
    EXPECT_NE(text.find("Repository name:    Main/src\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Notes:              the sources\nQuillmark Integration:   \n"
                        "  Can override default connection?                no\n"
                        "  Default Quillmark connection name               Tracker\n"
                        "  Defect attachment                               required\n"
                        "  Requirement attachment                          enabled\n"
                        "  TestCase attachment                             required\n"),
              std::string::npos)
        << text;
    // Both totals include the deleted items: f0.c to f4.c make 5, of which f1.c and f3.c are
    // deleted, and lib and old make 2.
    EXPECT_NE(text.find("Contains:\n  5 files (2 deleted)\n  2 subrepositories (1 deleted)\n"),
              std::string::npos)
        << text;
    // The listing alone cannot tell a setting that was sent from one that was left alone, so the
    // request is looked at too. setOverride is 1 although the override was turned off: it tells
    // that a value was given. setDefectMode is 0 because -a named test cases only.
    const auto sent = LastReceivedAs<CSCMRequestProperty>(server);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->setOverride, 1);
    EXPECT_EQ(sent->setDefectMode, 0);

    // With -i the one line about the parent takes the place of the settings block seen in the
    // previous run, and -d adds the names of the deleted items to the listing.
    ASSERT_EQ(Run({"/", "-pMain/src", "-bMain", "-i", "-d"}), 0) << errors;
    text = Plain(output);
    EXPECT_NE(text.find("Quillmark Integration:   use parent repository settings\n"
                        "Deleted files:              Comment:\n"
                        "  f1.c                        gone for good\n  f3.c\n"
                        "Deleted subrepositories:   Comment:\n"
                        "  old                         retired\n"),
              std::string::npos)
        << text;
}

TEST_F(PropertyE2E, RefusedArgumentsAndUnknownItems) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Argument errors, each giving -1 and the syntax text: nothing at all, an option where the
    // item belongs, two items, options that exclude each other, an unknown file type, and a value
    // on an option that takes none.
    const Case cases[] = {
        {{}, "At least 1 input parameter expected for this command.\n"},
        {{"-bMain"}, "The first input parameter must be a file or repository name.\n"},
        {{"a.c", "b.c"}, "Too many files or repositories.\n"},
        {{"a.c", "-i", "-sTracker"},
         "use either option -i or one or more options -o, -s and -a.\n"},
        {{"a.c", "-tsymlink"}, "Incorrect option format for file type.\n"},
        {{"a.c", "-dx"}, "No value expected following option list deleted files.\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.arguments), -1);
        // rfind with position 0 can match at the start alone, so this checks that the message
        // begins with the prefix.
        EXPECT_EQ(errors.rfind("property error: ", 0), 0u) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_NE(errors.find("\nSyntax:\nvlmx property Item"), std::string::npos) << errors;
    }
    // A file its repository lacks is named by the server; a repository the server lacks is
    // named as the repository.
    EXPECT_NE(Run({"none.c", "-pMain/src", "-bMain"}), 0);
    EXPECT_EQ(lastCode, 6);
    EXPECT_EQ(errors, "No such file or repository: Main/src/none.c!");
    EXPECT_NE(Run({"a.c", "-pMain/gone", "-bMain"}), 0);
    EXPECT_EQ(lastCode, 1);
    EXPECT_EQ(errors, "Unable to find repository Main/gone in the branch Main.");
}

TEST_F(PropertyE2E, FileAndRepositoryRecords) {
    VLMXContext& context = Connect();
    ASSERT_EQ(connectResult, VLMX_OK);
    VLMXFile file{};
    file.size = sizeof file;
    ASSERT_EQ(vlmx_file_properties(&context, "Main/src", "a.c", &file), VLMX_OK);
    EXPECT_STREQ(file.branch, "Main");
    EXPECT_STREQ(file.repository, "Main/src");
    EXPECT_STREQ(file.name, "a.c");
    // The version is the text "4" in the repository record and a number in this one.
    EXPECT_EQ(file.version, 4u);
    EXPECT_EQ(file.fileSize, 120);
    EXPECT_EQ(file.fileType, 2);
    EXPECT_EQ(file.isShared, 1);
    // The check-in time and not the modification time: File sets them to different days, 1
    // February and 31 January, so a mix-up of the two would fail here.
    EXPECT_EQ(file.lastCheckedIn, COVDateTime(2024, 2, 1, 8, 0, 0).ToTimeT());
    vlmx_free_file_props(&file);

    // A repository path names no file: the record stays as it was.
    VLMXFile untouched{};
    // 7 is a marker, not a real size. Finding it again after a call that returned VLMX_OK, with
    // name still null, shows that the record was not filled. A caller therefore has to look at the
    // record as well as at the return code.
    untouched.size = 7;
    ASSERT_EQ(vlmx_file_properties(&context, "Main", "src", &untouched), VLMX_OK);
    EXPECT_EQ(untouched.size, 7u);
    EXPECT_EQ(untouched.name, nullptr);

    VLMXRepo repo{};
    repo.size = sizeof repo;
    ASSERT_EQ(vlmx_repo_properties(&context, "Main/src", &repo), VLMX_OK);
    EXPECT_STREQ(repo.comment, "the sources");
    // As in the listing, removed items are part of the totals: 5 files of which 2 are removed, 2
    // sub-repositories of which 1 is.
    EXPECT_EQ(repo.totalFiles, 5);
    EXPECT_EQ(repo.removedFiles, 2);
    EXPECT_EQ(repo.totalSubRepos, 2);
    EXPECT_EQ(repo.removedSubRepos, 1);
    vlmx_free_repo_props(&repo);

    EXPECT_EQ(vlmx_file_properties(&context, "Main/src", "a.c", nullptr),
              VLMX_ERR_INVALID_PARAMETER);
    EXPECT_NE(api_test::LastError(-100).find("File properties parameter not defined."),
              std::string::npos);
    EXPECT_EQ(vlmx_repo_properties(&context, "Main/src", nullptr), VLMX_ERR_INVALID_PARAMETER);
    // The server's code is handed on as the function's result, the same 6 that the command left in
    // lastCode for this file, and its message is found in square brackets within the last error.
    const int rc = vlmx_file_properties(&context, "Main/src", "none.c", &file);
    EXPECT_EQ(rc, 6);
    EXPECT_NE(api_test::LastError(rc).find("[No such file or repository: Main/src/none.c!]"),
              std::string::npos)
        << api_test::LastError(rc);
}

TEST_F(PropertyE2E, CheckoutsAndShares) {
    VLMXContext& context = Connect();
    CheckoutInfo** infos = nullptr;
    // Starts at -1, a value no result can have, so that a count of 0 or more must have been
    // written by the call.
    int count = -1;
    ASSERT_EQ(vlmx_file_checkout_info(&context, "Main/src", "a.c", &infos, &count), VLMX_OK);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(infos[0]->username, "ann");
    EXPECT_EQ(infos[0]->exclusive, 1);
    EXPECT_STREQ(infos[0]->comments, "fix");
    EXPECT_STREQ(infos[0]->location, "/home/ann/src");
    EXPECT_STREQ(infos[0]->computer, "pc-ann");
    EXPECT_EQ(infos[0]->version, 4u);
    EXPECT_EQ(infos[1]->comments, nullptr);  // no comment is NULL, not ""
    EXPECT_EQ(infos[1]->exclusive, 0);
    vlmx_free_checkoutinfo_list(infos, count);

    // A marker for comparison that must not be dereferenced or released. For a file with no
    // check-outs the call sets count to 0 and leaves infos as it was, so a caller has to go by the
    // count and never by the pointer, which may still be an old one.
    CheckoutInfo** kept = reinterpret_cast<CheckoutInfo**>(&count);  // any value to compare
    infos = kept;
    ASSERT_EQ(vlmx_file_checkout_info(&context, "Main/src", "plain.c", &infos, &count), VLMX_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(infos, kept);
    EXPECT_EQ(vlmx_file_checkout_info(&context, "Main/src", "a.c", &infos, nullptr),
              VLMX_ERR_INVALID_PARAMETER);

    ShareInfo share{};
    ASSERT_EQ(vlmx_file_share_info(&context, "Main/src", "a.c", &share), VLMX_OK);
    // The record began zeroed and the test did not set its size, so the function filled it in.
    EXPECT_EQ(share.size, sizeof share);
    EXPECT_EQ(share.isBase, 0);
    ASSERT_EQ(share.sharedFileCount, 2);
    EXPECT_STREQ(share.baseShare, "Main/base/a.c");
    // Compares the texts, not the pointers: the base path is held as a block of its own beside its
    // copy in the array, which the allocation count in the last test relies on.
    EXPECT_STREQ(share.sharedFiles[0], share.baseShare);
    vlmx_free_share_info(&share);

    ShareInfo base{};
    ASSERT_EQ(vlmx_file_share_info(&context, "Main/src", "base.c", &base), VLMX_OK);
    EXPECT_EQ(base.isBase, 1);
    // A base has no other file to name as its base, so the field is null, while the list of
    // sharing paths is filled as for a.c.
    EXPECT_EQ(base.baseShare, nullptr);
    EXPECT_STREQ(base.sharedFiles[1], "Main/x/base.c");
    vlmx_free_share_info(&base);

    ShareInfo plain{};
    // Another marker: a file that is not shared gives VLMX_OK and an untouched record, which is
    // why nothing is released for it.
    plain.size = 3;
    ASSERT_EQ(vlmx_file_share_info(&context, "Main/src", "plain.c", &plain), VLMX_OK);
    EXPECT_EQ(plain.size, 3u);
    EXPECT_EQ(vlmx_file_share_info(&context, "Main/src", "a.c", nullptr),
              VLMX_ERR_INVALID_PARAMETER);
}

TEST_F(PropertyE2E, RepositoryFilesShowWhatTheirCommandsDid) {
    repository.AddVersion("Main", "Main/src", "r.c", "one\n");
    repository.AddVersion("Main", "Main/src", "r.c", "two!\n");
    VLMXContext& context = Connect();
    CheckoutInfo** infos = nullptr;
    int count = -1;
    ASSERT_EQ(vlmx_file_checkout_info(&context, "Main/src", "r.c", &infos, &count), VLMX_OK);
    EXPECT_EQ(count, 0);

    const std::string local = dir.path + "/w";
    ASSERT_EQ(vlmx_checkout(&context, "Main/src", "r.c", local.c_str(), "", nullptr, 0), VLMX_OK)
        << api_test::LastError(1);
    // The same query that counted 0 before the check-out now gives one record, on version 2, the
    // newest. Nothing in SetUp mentions r.c, so the record can only stem from the check-out.
    ASSERT_EQ(vlmx_file_checkout_info(&context, "Main/src", "r.c", &infos, &count), VLMX_OK);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(infos[0]->username, "ann");
    EXPECT_EQ(infos[0]->version, 2u);
    vlmx_free_checkoutinfo_list(infos, count);

    VLMXFile file{};
    file.size = sizeof file;
    ASSERT_EQ(vlmx_file_properties(&context, "Main/src", "r.c", &file), VLMX_OK);
    EXPECT_EQ(file.version, 2u);
    EXPECT_EQ(file.fileSize, 5);
    EXPECT_EQ(file.isShared, 0);
    vlmx_free_file_props(&file);
}

// A check-out is reported exclusive exactly when the request that made it, a check-out or an
// add that checks the file out, asked so; a later check-out of the released file takes its own
// request's word, and a check-in that keeps the file checked out keeps the check-out as it was.
TEST_F(PropertyE2E, ACheckoutIsExclusiveWhenItsRequestAskedSo) {
    // Away from Main/src, whose settings ask check-ins to attach to defects.
    VLMXContext& context = Connect();
    const std::string local = dir.path + "/x";
    // Returns the function's result, so that it can serve as a step in the table below. Of the
    // options, exclusive is the one that varies between the cases.
    auto checkOut = [&](const std::string& name, int exclusive) {
        CheckoutOptions options{sizeof options, exclusive, VLMX_TIMESTAMP_CURRENT, 0};
        return vlmx_checkout(&context, "Main/co", name.c_str(), local.c_str(), "", &options, 0);
    };
    // Writes the local file first, because the add command takes it from disk. keep is the option
    // that leaves the new file checked out: the table expects "-ke" to give an exclusive check-out
    // and "-k" one that is not. It returns 0 on success, as checkOut does, so one assertion covers
    // both.
    auto add = [&](const std::string& name, const char* keep) {
        test_files::WriteFile(local + "/" + name, "new\n");
        CSCMCLIAdd command;
        return RunCommand(command, "add",
                          {local + "/" + name, keep, "-g-", "-pMain/co", "-bMain", "-c-"});
    };
    // road brings the file to its final state and returns 0 if all its steps succeeded; reported
    // is the exclusive value that the check-out record must then have. The start of the name
    // matters too, see the loop.
    const struct {
        const char* name;
        std::function<int(const std::string&)> road;
        int32_t reported;
    } cases[] = {
        {"exclusive.c", [&](const std::string& n) { return checkOut(n, 1); }, 1},
        {"shared.c", [&](const std::string& n) { return checkOut(n, 0); }, 0},
        {"released.c",
         [&](const std::string& n) {
             int rc = checkOut(n, 1);
             // The first check-out is exclusive and the second is not. A flag left over from the
             // released one would show as 1 where 0 is expected.
             if (rc == VLMX_OK) rc = vlmx_undo_checkout(&context, "Main/co", n.c_str());
             return rc == VLMX_OK ? checkOut(n, 0) : rc;
         },
         0},
        {"kept.c",
         [&](const std::string& n) {
             const int rc = checkOut(n, 1);
             if (rc != VLMX_OK) return rc;
             // Changes the file between check-out and check-in, so that the check-in has new text
             // to send.
             test_files::WriteFile(local + "/" + n, "changed\n");
             CheckinOptions options{sizeof options, 0, 1, 0, nullptr};
             return vlmx_checkin(&context, "Main/co", (local + "/" + n).c_str(), "", &options, 0);
         },
         1},
        {"added-exclusive.c", [&](const std::string& n) { return add(n, "-ke"); }, 1},
        {"added.c", [&](const std::string& n) { return add(n, "-k"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Files whose name starts with "added" are created by the add command itself, and the
        // others need a first version to check out. A new case that uses add must therefore be
        // named that way, and no other case may be.
        if (std::string(c.name).rfind("added", 0) != 0) {
            repository.AddVersion("Main", "Main/co", c.name, "v1\n");
        }
        // A failed function leaves its message in LastError and a failed command in errors, so
        // both are printed. The assertion leaves the whole test, so the cases after a failing one
        // do not run.
        ASSERT_EQ(c.road(c.name), 0) << api_test::LastError(1) << errors;
        CheckoutInfo** infos = nullptr;
        int count = -1;
        ASSERT_EQ(vlmx_file_checkout_info(&context, "Main/co", c.name, &infos, &count), VLMX_OK);
        // One record in each case: the released check-out is gone, and the check-in that keeps the
        // file neither drops its check-out nor adds a second.
        ASSERT_EQ(count, 1);
        EXPECT_STREQ(infos[0]->username, "ann");
        EXPECT_EQ(infos[0]->exclusive, c.reported);
        vlmx_free_checkoutinfo_list(infos, count);
    }
}

// A repository of the stand-in's tree is described with what it holds: the notes it was
// created with, its files with their removed marks and its direct sub-repositories, removed
// ones included; the function and the listing count them alike.
TEST_F(PropertyE2E, RepositoryOfTheTreeShowsWhatItHolds) {
    repository.AddMainline("Main");
    VLMXContext& context = Connect();
    ASSERT_EQ(vlmx_create_repo(&context, "Main", "app", "the application", 0), VLMX_OK)
        << api_test::LastError(1);
    // Three files and three sub-repositories are made, and one of each is deleted further down, so
    // the expected numbers are 3 with 1 removed for both kinds.
    for (const char* name : {"a.c", "b.c", "c.c"})
        repository.AddVersion("Main", "Main/app", name, "x");
    for (const char* name : {"lib", "old", "tools"}) {
        ASSERT_EQ(vlmx_create_repo(&context, "Main/app", name, "", 0), VLMX_OK)
            << api_test::LastError(1);
    }
    repository.AddVersion("Main", "Main/app/lib", "deep.c", "x");  // not a file of Main/app
    ASSERT_EQ(vlmx_delete_file(&context, "Main/app", "b.c", "gone", 0, 0), VLMX_OK)
        << api_test::LastError(1);
    ASSERT_EQ(vlmx_delete_repo(&context, "Main/app/old", "gone", 0, 0, 0), VLMX_OK)
        << api_test::LastError(1);

    VLMXRepo repo{};
    repo.size = sizeof repo;
    ASSERT_EQ(vlmx_repo_properties(&context, "Main/app", &repo), VLMX_OK) << api_test::LastError(1);
    EXPECT_STREQ(repo.comment, "the application");
    EXPECT_EQ(repo.totalFiles, 3);
    EXPECT_EQ(repo.removedFiles, 1);
    EXPECT_EQ(repo.totalSubRepos, 3);
    EXPECT_EQ(repo.removedSubRepos, 1);
    vlmx_free_repo_props(&repo);

    ASSERT_EQ(Run({"/", "-pMain/app", "-bMain"}), 0) << errors;
    std::string text = Plain(output);
    EXPECT_NE(text.find("Notes:              the application\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Contains:\n  3 files (1 deleted)\n  3 subrepositories (1 deleted)\n"),
              std::string::npos)
        << text;
    ASSERT_EQ(Run({"/", "-pMain/app", "-bMain", "-d"}), 0) << errors;
    text = Plain(output);
    // Lists the items deleted through the functions, as opposed to the marks set by hand in SetUp.
    // b.c and old each stand alone on their line.
    EXPECT_NE(text.find("Deleted files:              Comment:\n  b.c\n"
                        "Deleted subrepositories:   Comment:\n  old\n"),
              std::string::npos)
        << text;

    // An empty repository: no notes, nothing counted.
    repo = VLMXRepo{};
    repo.size = sizeof repo;
    ASSERT_EQ(vlmx_repo_properties(&context, "Main/app/tools", &repo), VLMX_OK);
    EXPECT_EQ(repo.comment, nullptr);
    EXPECT_EQ(repo.totalFiles, 0);
    EXPECT_EQ(repo.totalSubRepos, 0);
    vlmx_free_repo_props(&repo);
}

TEST_F(PropertyE2E, PartlyBuiltResultsAreReleasable) {
    VLMXContext& context = Connect();
    // Every allocation failing in turn: -105, and whatever was built releases cleanly.
    const int checkoutBlocks = FailingResultAllocations::AtEveryPoint([&] {
        CheckoutInfo** infos = nullptr;
        int count = 0;
        const int rc = vlmx_file_checkout_info(&context, "Main/src", "a.c", &infos, &count);
        vlmx_free_checkoutinfo_list(infos, count);
        return rc;
    });
    // A lower bound, while the share count below is exact and has to be changed if that record
    // gets another block.
    EXPECT_GT(checkoutBlocks, 3);
    const int shareBlocks = FailingResultAllocations::AtEveryPoint([&] {
        ShareInfo share{};
        const int rc = vlmx_file_share_info(&context, "Main/src", "a.c", &share);
        vlmx_free_share_info(&share);
        return rc;
    });
    EXPECT_EQ(shareBlocks, 4);  // the base path, the array and two paths
}

}  // namespace
