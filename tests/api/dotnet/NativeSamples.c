/* Native side of the managed library's tests: the layouts as the C compiler lays the public
 * records out, and records built as the library builds them (malloc'ed texts), for the managed
 * conversions to read and the library's release functions to free. */
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "api/c/vlmx.h"

typedef struct LayoutEntry {
    const char* record;
    const char* field; /* NULL: the record's size */
    size_t value;
} LayoutEntry;

#define VLMX_RECORD(type) {#type, NULL, sizeof(type)},
#define VLMX_FIELD(type, field) {#type, #field, offsetof(type, field)},
static const LayoutEntry layouts[] = {
    VLMX_RECORD(VLMXContext) VLMX_FIELD(VLMXContext, size) VLMX_FIELD(VLMXContext, cookie)
        VLMX_FIELD(VLMXContext, mainline) VLMX_FIELD(VLMXContext, branch)
            VLMX_FIELD(VLMXContext, statusCallback) VLMX_FIELD(VLMXContext, callbackData)
#include "tests/api/c/PublicRecordFields.inc"
                VLMX_RECORD(CheckoutOptions) VLMX_FIELD(CheckoutOptions, size) VLMX_FIELD(
                    CheckoutOptions, exclusive) VLMX_FIELD(CheckoutOptions, timestampType)
                    VLMX_FIELD(CheckoutOptions, version) VLMX_RECORD(CheckinOptions) VLMX_FIELD(
                        CheckinOptions, size) VLMX_FIELD(CheckinOptions, forceWithoutMerge)
                        VLMX_FIELD(CheckinOptions, keepCheckedOut)
                            VLMX_FIELD(CheckinOptions, updateVersionIfNoChanges) VLMX_FIELD(
                                CheckinOptions, label) VLMX_RECORD(AddOptions)
                                VLMX_FIELD(AddOptions, size) VLMX_FIELD(AddOptions, state)
                                    VLMX_FIELD(AddOptions, label) VLMX_FIELD(AddOptions, fileType)};
#undef VLMX_RECORD
#undef VLMX_FIELD

/* Entry index of the table; 0 past its end. */
int sample_layout(int index, const char** record, const char** field, int64_t* value) {
    if (index < 0 || (size_t)index >= sizeof layouts / sizeof layouts[0]) return 0;
    *record = layouts[index].record;
    *field = layouts[index].field;
    *value = (int64_t)layouts[index].value;
    return 1;
}

static char* Copy(const char* text) {
    if (!text) return NULL;
    char* copy = malloc(strlen(text) + 1);
    strcpy(copy, text);
    return copy;
}

/* A text as the library returns one (release it with vlmx_free_string). */
char* sample_text(const char* text) {
    return Copy(text);
}

/* Two records of each kind, each field with its own value; the second is NULL where a list
 * may hold a record that was not built. The texts name their field ("name 1"). */
void** sample_list(const char* kind, int32_t* count) {
    void** list = calloc(2, sizeof(void*));
    *count = 2;
    if (strcmp(kind, "VLMXFile") == 0) {
        VLMXFile* f = calloc(1, sizeof *f);
        f->size = sizeof *f;
        f->branch = Copy("branch \xF0\x9F\x98\x80"); /* U+1F600, outside the BMP */
        f->repository = Copy("repository");
        f->name = Copy("name");
        f->version = 7;
        f->lastModified = 86400;
        f->lastCheckedIn = 4294967295LL;
        f->fileSize = 1234;
        f->expandKeywords = 1;
        f->fileType = 5;
        f->state = NULL;
        f->isShared = 2;
        list[0] = f;
    } else if (strcmp(kind, "VLMXRepo") == 0) {
        VLMXRepo* r = calloc(1, sizeof *r);
        r->size = sizeof *r;
        r->branch = Copy("branch");
        r->repository = Copy("repository");
        r->comment = Copy("comment \xC3\xA9");
        r->totalFiles = 11;
        r->removedFiles = 12;
        r->totalSubRepos = 13;
        r->removedSubRepos = 14;
        list[0] = r;
    } else if (strcmp(kind, "VLMXBranch") == 0) {
        VLMXBranch* b = calloc(1, sizeof *b);
        b->size = sizeof *b;
        b->name = Copy("name");
        b->isMainline = 1;
        b->branchType = 2;
        b->active = 0;
        b->cachedOnDemand = 1;
        b->frozen = 0;
        b->hidden = 1;
        b->removed = 2;
        b->owner = Copy("owner");
        list[0] = b;
    } else if (strcmp(kind, "VLMXLabel") == 0) {
        VLMXLabel* l = calloc(1, sizeof *l);
        l->size = sizeof *l;
        l->name = Copy("name");
        l->branchName = NULL;
        l->description = Copy("description");
        l->created = 1700000000;
        l->owner = Copy("owner");
        l->hidden = 0;
        l->global = 1;
        list[0] = l;
    } else if (strcmp(kind, "CheckoutInfo") == 0) {
        CheckoutInfo* c = calloc(1, sizeof *c);
        c->size = sizeof *c;
        c->username = Copy("username");
        c->checkoutTime = 60;
        c->location = Copy("location");
        c->computer = Copy("computer");
        c->version = 3;
        c->exclusive = 1;
        c->comments = NULL;
        list[0] = c;
    } else if (strcmp(kind, "FileHistoryItem") == 0) {
        FileHistoryItem* h = calloc(1, sizeof *h);
        h->size = sizeof *h;
        h->action = 12;
        h->actionBranch = Copy("actionBranch");
        h->actionVersion = 4;
        h->username = Copy("username");
        h->version = 9;
        h->timestamp = -1;
        h->comment = Copy("comment");
        list[0] = h;
    } else if (strcmp(kind, "Changelist") == 0) {
        Changelist* c = calloc(1, sizeof *c);
        c->size = sizeof *c;
        c->name = Copy("name");
        c->branchName = Copy("branchName");
        c->changelistID = 0xFFFFFFFEu;
        c->fileCount = 2;
        c->files = calloc(2, sizeof(ChangelistFile*));
        ChangelistFile* f = calloc(1, sizeof *f);
        f->size = sizeof *f;
        f->repository = Copy("repository");
        f->name = Copy("name");
        f->version = 5;
        f->action = Copy("Check In");
        f->comment = NULL;
        c->files[0] = f;
        c->timestamp = 120;
        c->username = NULL;
        c->computer = Copy("computer");
        list[0] = c;
    } else if (strcmp(kind, "string") == 0) {
        list[0] = NULL;
        list[1] = Copy("second \xE2\x82\xAC");
    } else {
        free(list);
        *count = 0;
        return NULL;
    }
    return list;
}

/* Fills a caller-owned ShareInfo as the share-information call does. */
void sample_share_info(ShareInfo* share) {
    share->isBase = 0;
    share->baseShare = Copy("/base/file");
    share->sharedFileCount = 2;
    share->sharedFiles = calloc(2, sizeof(char*));
    share->sharedFiles[0] = Copy("/one/file");
    share->sharedFiles[1] = NULL;
}

static int reportsFinished;

/* Hands each chunk to the context's status callback, as a running command does. */
int sample_report(const VLMXContext* context, const char* const* chunks, int32_t count) {
    int calls = 0;
    for (int32_t k = 0; k < count; ++k) {
        if (!context->statusCallback) break;
        context->statusCallback(chunks[k], context->callbackData);
        ++calls;
    }
    ++reportsFinished;
    return calls;
}

/* How many sample_report calls ran to their end. */
int sample_reports_finished(void) {
    return reportsFinished;
}
