// Every reader of the domain records meets bodies that end early or carry a damaged byte: it
// must never read past the end, allocate for counts the body cannot hold, or crash (ASan and
// UBSan watch). Each body is a rich record's own wire form, cut at every length and with each
// byte in turn set to 0xFF (which turns counts and lengths huge).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/CDbRepository.h"
#include "model/CQMLogMessage.h"
#include "model/CRepositoryObj.h"
#include "model/CRepositorySecurityProperties.h"
#include "model/CRollbackFileResult.h"
#include "model/CSCMAnnotationLine.h"
#include "model/CSCMAnnotationParameters.h"
#include "model/CSCMBranch.h"
#include "model/CSCMBranchDiffResults.h"
#include "model/CSCMChangelist.h"
#include "model/CSCMCommitChangelistResult.h"
#include "model/CSCMCustomField.h"
#include "model/CSCMEnhancedLabel.h"
#include "model/CSCMEvent.h"
#include "model/CSCMEventOptions.h"
#include "model/CSCMExpandedQMCoreItemRecord.h"
#include "model/CSCMFieldValueRules.h"
#include "model/CSCMFileList.h"
#include "model/CSCMOptions.h"
#include "model/CSCMReport.h"
#include "model/CSCMSecurity.h"
#include "model/CSCMTrigger.h"
#include "model/CShadowFolderStub.h"
#include "tests/model/ModelWire.h"
#include "tests/model/RichRepositoryFile.h"

namespace {

using namespace wire;

// One row of the table: a name for failure messages, the undamaged wire form, and a function that
// reads a buffer into a new record.
struct Reader {
    const char* what;
    std::vector<uint8_t> body;
    std::function<void(CQMReqBuffer&)> read;
};

// Makes the read function for a class with a Read member that takes the buffer. Each call reads
// into a new object, so nothing left by one damaged body can affect the next. The result of Read
// is ignored, because a damaged body may be refused or accepted; only staying inside the buffer
// counts. Classes read by free or static functions have their own lambdas in the table.
template <class T>
std::function<void(CQMReqBuffer&)> ReadInto() {
    return [](CQMReqBuffer& b) {
        T fresh;
        fresh.Read(b);
    };
}

// The optional members are filled because a null one would leave the code that reads it untested.
// The custom field value adds a list nested inside the entry.
std::vector<uint8_t> FileListBytes() {
    CSCMFileList list;
    auto e = std::make_unique<CSCMFileListObj>();
    e->name = "f.c";
    e->locationMismatch = std::make_unique<CQMString>("/w");
    e->shareBasePath = std::make_unique<CQMString>("b/f.c");
    e->customFieldValues = std::make_unique<CSCMCustomFieldValueList>();
    auto v = std::make_unique<CSCMCustomFieldValue>(kCustomFieldText, 1);
    v->ReplaceValue(CQMString("x"));
    e->customFieldValues->Append(std::move(v));
    list.Append(std::move(e));
    CQMReqBuffer b;
    CSCMFileList::Write(&list, b);
    return BodyOf(b);
}

std::vector<uint8_t> CustomFieldListBytes() {
    CSCMCustomFieldList list;
    // One field of each type, in type order, so the reader goes through each of the seven classes.
    // Append takes the raw pointer, hence the release.
    for (uint32_t type = 1; type <= 7; ++type)
        list.Append(CreateCustomFieldFromType(type).release());
    // Position 4 holds the field of type 4, which this cast relies on. One choice makes its inner
    // list longer than zero.
    auto& choices = static_cast<CSCMCustomListField*>(list.FieldAt(4))->choices;
    choices.AddText("a");
    return Written(list);
}

// A list of lists with one branch inside, so that both the outer and the inner count can be
// damaged.
std::vector<uint8_t> BranchListsBytes() {
    CSCMBranchListList lists;
    auto inner = std::make_unique<CSCMBranchList>();
    inner->AddBranch(std::make_unique<CSCMBranch>());
    lists.Append(std::move(inner));
    CQMReqBuffer b;
    CSCMBranchListList::Write(b, &lists);
    return BodyOf(b);
}

// The same nesting for labels; here Add takes a raw pointer.
std::vector<uint8_t> LabelListsBytes() {
    CSCMEnhancedLabelListList lists;
    auto inner = std::make_unique<CSCMEnhancedLabelList>();
    inner->Add(new CSCMEnhancedLabel);
    lists.Append(std::move(inner));
    CQMReqBuffer b;
    CSCMEnhancedLabelListList::Write(b, &lists);
    return BodyOf(b);
}

// Puts at least one element into the user's rights and into each list of the group. With empty
// lists the loops that read elements would not run on the undamaged body.
std::vector<uint8_t> SecurityBytes() {
    CSCMNewSecurity s;
    s.SetRights({1, 2});
    auto g = std::make_unique<CGroupSecurity>();
    g->rights = {4};
    // One pair with default values is enough, since only its bytes matter.
    g->idPairs.resize(1);
    g->namedEntries.resize(1);
    s.groups.Append(std::move(g));
    return Written(s);
}

std::vector<uint8_t> RollbackBytes() {
    CRollbackFileResultList list;
    list.Append(std::make_unique<CRollbackFileResult>());
    return Written(list);
}

// Only the first file entry is set, so the body holds a nested file record.
std::vector<uint8_t> DiffBytes() {
    CSCMBranchDiffResultsList list;
    auto d = std::make_unique<CSCMBranchDiffResultsObj>();
    d->first = std::make_unique<CSCMFileListObj>();
    list.Append(std::move(d));
    CQMReqBuffer b;
    CSCMBranchDiffResultsList::Write(b, &list);
    return BodyOf(b);
}

// Three event classes in one list make the reader choose a class by type code again after each
// event. The first one also carries a list of custom field values.
std::vector<uint8_t> EventListBytes() {
    CSCMEventList list;
    auto changed = std::make_unique<CSCMEventCustomFieldChanged>();
    changed->firstValues = std::make_unique<CSCMCustomFieldValueList>();
    auto v = std::make_unique<CSCMCustomFieldValue>(kCustomFieldText, 1);
    v->ReplaceValue(CQMString("x"));
    changed->firstValues->Append(std::move(v));
    list.Append(std::move(changed));
    list.Append(std::make_unique<CSCMEventStateChanged>());
    list.Append(std::make_unique<CSCMEventRollbackRebase>());
    CQMReqBuffer b;
    WriteEventList(&list, b);
    return BodyOf(b);
}

// Writes two records one after the other into one buffer. The reader in the table must read them
// in this same order: parameters first, then events.
std::vector<uint8_t> AnnotationBytes() {
    CSCMAnnotationParameters p;
    // The two ends of the range use different types, so two kinds of parameter data are read.
    p.rangeStart = CreateAnnotationParameterData(2);
    p.rangeEnd = CreateAnnotationParameterData(1);
    CSCMAnnotationEventDataList events;
    auto entry = std::make_unique<CSCMAnnotationEventData>();
    entry->TakeEvent(CreateEventFromType(kEventFileRenamed));
    events.Append(std::move(entry));
    CQMReqBuffer b;
    p.Write(b);
    CSCMAnnotationEventDataList::Write(b, &events);
    return BodyOf(b);
}

// One custom value makes the nested list longer than zero.
std::vector<uint8_t> AddOptionsBytes() {
    CSCMAddEventOptions o;
    o.customValues.Append(std::make_unique<CSCMCustomFieldValue>(kCustomFieldInt, 1));
    return Written(o);
}

// A repository with a file, a repository below it and an event list that is present but empty. The
// reader has to call itself for the inner repository, so damaged counts are met at both levels.
std::vector<uint8_t> RepositoryBytes() {
    CRepositoryObj root;
    root.files.Append(RichRepositoryFile());
    auto sub = std::make_unique<CRepositoryObj>();
    sub->kind = CRepositoryObj::kKindWithValue;
    root.subRepositories.Append(std::move(sub));
    root.events = std::make_unique<CSCMEventList>();
    return Written(root);
}

std::vector<uint8_t> RepositorySecurityBytes() {
    CRepositorySecurityProperties p;
    p.secondList.Append(std::make_unique<CRepositorySecurityEditItem>());
    return Written(p);
}

// Fills the nested lists of the first changelist and of its add event. The second changelist is
// new, so a reader that loses its place in the first one goes on into the bytes of another record.
std::vector<uint8_t> ChangelistsBytes() {
    CSCMChangelistList list;
    auto c = std::make_unique<CSCMChangelist>();
    auto add = std::make_unique<CSCMChangelistAddEvent>();
    add->attachActions.Append(std::make_unique<CSCMAttachAction>());
    add->customValues.Append(std::make_unique<CSCMCustomFieldValue>(kCustomFieldText, 1));
    c->events.Append(std::move(add));
    // A second event made by the factory means the list holds more than one event class.
    c->events.Append(CreateChangelistEvent(kOperationCheckIn));
    c->fixDefectActions.Append(std::make_unique<CSCMFixDefectAction>());
    c->attachActions.Append(std::make_unique<CSCMAttachAction>());
    list.Append(std::move(c));
    list.Append(std::make_unique<CSCMChangelist>());
    return Written(list);
}

std::vector<uint8_t> ItemRecordsBytes() {
    CSCMExpandedQMCoreItemRecordList list;
    auto r = std::make_unique<CSCMExpandedQMCoreItemRecord>();
    r->summaryTexts.AddText("s");
    list.Append(std::move(r));
    return Written(list);
}

std::vector<uint8_t> CommitResultsBytes() {
    CSCMCommitChangelistResultList list;
    list.Append(std::make_unique<CSCMCommitChangelistResult>());
    return Written(list);
}

// Adds one report of each kind from 0 to 4, so kind k stands at position k + 1.
std::vector<uint8_t> ReportsBytes() {
    CSCMReportList list;
    for (uint32_t kind = 0; kind <= 4; ++kind) list.Add(CreateReportFromKind(kind));
    // Position 4 holds the report of kind 3, which this cast relies on. The date is optional and
    // is set so that its bytes are in the body.
    static_cast<CSCMWorkflowReport*>(list.ReportAt(4))->firstDate = std::make_unique<COVDate>();
    // A rule in the first report puts a filled rule list into the body.
    list.ReportAt(1)->filter.Append(std::make_unique<CSCMCheckBoxRule>(1000));
    return Written(list);
}

std::vector<uint8_t> LogMessagesBytes() {
    CQMLogMessageList list;
    list.Append(std::make_unique<CQMLogMessage>());
    list.Append(std::make_unique<CQMLogMessage>());
    CQMReqBuffer b;
    CQMLogMessageList::WriteList(b, &list);
    return BodyOf(b);
}

std::vector<uint8_t> DbRepositoriesBytes() {
    CDbRepositoryList list;
    list.InsertByOrder(std::make_unique<CDbRepository>());
    list.InsertByOrder(std::make_unique<CDbRepository>());
    CQMReqBuffer b;
    CDbRepositoryList::WriteList(b, &list);
    return BodyOf(b);
}

// One trigger with a rule and an action of each type. The mail action gets a recipient and the
// custom field action a value, since both are null in new actions and would otherwise add no bytes
// to damage.
std::vector<uint8_t> TriggersBytes() {
    CSCMTriggerList list;
    auto* trigger = new CSCMTrigger;
    trigger->firstRules.Append(std::make_unique<CSCMCheckBoxRule>(1000));
    // Type order again makes position equal type, as the casts to the mail and custom field
    // actions below require.
    for (uint32_t type = 1; type <= 6; ++type) {
        trigger->actions.Append(CreateTriggerActionFromType(type));
    }
    auto* mail = static_cast<CSCMTriggerEmailAction*>(trigger->actions.ActionAt(4));
    mail->recipients = std::make_unique<CQMMailRecipientList>();
    mail->recipients->Append(new CQMMailRecipient);
    static_cast<CSCMTriggerCustomFieldAction*>(trigger->actions.ActionAt(5))->value =
        std::make_unique<CSCMCustomFieldValue>(kCustomFieldInt, 1);
    list.Append(trigger);
    return Written(list);
}

std::vector<uint8_t> ShadowFolderStubsBytes() {
    CShadowFolderStubList list;
    list.Append(std::make_unique<CShadowFolderStub>());
    list.Append(std::make_unique<CShadowFolderStub>());
    CQMReqBuffer b;
    WriteShadowFolderStubList(b, list);
    return BodyOf(b);
}

TEST(DamagedBodies, EveryReaderStaysInsideTheBody) {
    // The bodies are built once, when the table is made; the loops below work on copies.
    const Reader readers[] = {
        {"file list", FileListBytes(),
         [](CQMReqBuffer& b) {
             CSCMFileList list;
             CSCMFileList::Read(b, list);
         }},
        {"custom field list", CustomFieldListBytes(), ReadInto<CSCMCustomFieldList>()},
        {"branch lists", BranchListsBytes(), ReadInto<CSCMBranchListList>()},
        {"label lists", LabelListsBytes(), ReadInto<CSCMEnhancedLabelListList>()},
        {"rights", SecurityBytes(), ReadInto<CSCMNewSecurity>()},
        {"options", Written(CSCMOptions()), ReadInto<CSCMOptions>()},
        {"rollback results", RollbackBytes(), ReadInto<CRollbackFileResultList>()},
        {"branch differences", DiffBytes(), ReadInto<CSCMBranchDiffResultsList>()},
        {"history events", EventListBytes(),
         [](CQMReqBuffer& b) {
             CSCMEventList list;
             ReadEventList(list, b);
         }},
        {"annotation parameters and events", AnnotationBytes(),
         [](CQMReqBuffer& b) {
             CSCMAnnotationParameters p;
             // The read order has to match the order in which AnnotationBytes writes.
             p.Read(b);
             CSCMAnnotationEventDataList events;
             events.Read(b);
         }},
        {"add options", AddOptionsBytes(), ReadInto<CSCMAddEventOptions>()},
        {"repository tree", RepositoryBytes(), ReadInto<CRepositoryObj>()},
        {"repository security", RepositorySecurityBytes(),
         ReadInto<CRepositorySecurityProperties>()},
        {"changelists", ChangelistsBytes(), ReadInto<CSCMChangelistList>()},
        {"tracker items", ItemRecordsBytes(), ReadInto<CSCMExpandedQMCoreItemRecordList>()},
        {"commit results", CommitResultsBytes(), ReadInto<CSCMCommitChangelistResultList>()},
        {"report definitions", ReportsBytes(), ReadInto<CSCMReportList>()},
        {"server log entries", LogMessagesBytes(), ReadInto<CQMLogMessageList>()},
        {"database repositories", DbRepositoriesBytes(),
         [](CQMReqBuffer& b) {
             CDbRepositoryList list;
             ReadDbRepositoryList(b, list);
         }},
        {"triggers", TriggersBytes(), ReadInto<CSCMTriggerList>()},
        {"shadow folder stubs", ShadowFolderStubsBytes(),
         [](CQMReqBuffer& b) {
             CShadowFolderStubList list;
             ReadShadowFolderStubList(b, list);
         }},
    };
    for (const Reader& r : readers) {
        // Adds the reader's name to any failure message from the loops below.
        SCOPED_TRACE(r.what);
        // The limit is inclusive: a body of 10 bytes gives 11 reads, from an empty buffer up to
        // the whole body, which also runs the undamaged case.
        for (size_t n = 0; n <= r.body.size(); ++n) {
            CQMReqBuffer b;
            Load(b, std::vector<uint8_t>(r.body.begin(), r.body.begin() + long(n)));
            r.read(b);
            // The cursor may stop early, since a reader can give up, but it must not pass the end.
            // What was read into the record is not checked.
            EXPECT_LE(b.GetCursor(), b.GetEnd());
        }
        // Each byte is damaged alone, starting from a new copy. In a four-byte count of 1,
        // changing the lowest byte gives 255 and changing the highest gives 0xFF000001, about 4.3
        // billion, so both moderate and huge counts are tried. Where the byte is 0xFF already, the
        // undamaged body is read once more.
        for (size_t i = 0; i < r.body.size(); ++i) {
            std::vector<uint8_t> damaged = r.body;
            damaged[i] = 0xFF;
            CQMReqBuffer b;
            Load(b, damaged);
            r.read(b);
            EXPECT_LE(b.GetCursor(), b.GetEnd());
        }
    }
}

}  // namespace
