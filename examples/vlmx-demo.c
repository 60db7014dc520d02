/* The demo client: a session of real calls through the public header alone.
 *
 *   VLMX_PASSWORD=secret vlmx-demo HOST PORT USER MAINLINE [REPOSITORY FILE]
 *
 * The password comes from the environment, so that it never shows in a process list. The demo
 * connects, shows its session, makes a call with a bad argument and prints the last-error text
 * the library gives for it; given a repository and a file, it gets the newest version of that
 * file into a fresh local directory and prints the version and the size it received; then it
 * disconnects. It exits with 0 when every step went as expected. */

/* mkdtemp and the other POSIX calls under -std=c99. */
#define _POSIX_C_SOURCE 200809L

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vlmx/vlmx.h>

/* Prints what the running commands report. */
static void ShowStatus(const char* text, void* callbackData) {
    (void)callbackData;
    fputs(text, stdout);
}

/* Prints the last-error text of a result code. */
static void ShowLastError(int code) {
    char* text = vlmx_get_last_error(code);
    printf("  last error of %d: %s\n", code, text ? text : "(none)");
    vlmx_free_string(text);
}

/* Reports a step's result code and whether it is the one expected. */
static int Expect(const char* step, int code, int expected) {
    printf("%s -> %d%s\n", step, code, code == expected ? "" : " (unexpected)");
    if (code != 0) ShowLastError(code);
    return code == expected;
}

/* Gets the newest version of the file into a directory of its own, prints its version and
 * size, and removes both again. */
static int GetOneFile(VLMXContext* context, const char* repository, const char* file) {
    char directory[] = "/tmp/vlmx-demo-XXXXXX";
    char path[4096];
    struct stat st;
    uint32_t version = 0;
    int ok;

    if (!mkdtemp(directory)) {
        perror("mkdtemp");
        return 0;
    }
    printf("vlmx_get_file %s/%s (the newest version)\n", repository, file);
    ok = Expect(
        "vlmx_get_file",
        vlmx_get_file(context, repository, file, directory, VLMX_TIMESTAMP_CHECKIN, &version, 0),
        VLMX_OK);
    snprintf(path, sizeof path, "%s/%s", directory, file);
    if (ok && stat(path, &st) == 0) {
        printf("  got version %u, %lld bytes\n", (unsigned)version, (long long)st.st_size);
    } else if (ok) {
        printf("  the file did not arrive (unexpected)\n");
        ok = 0;
    }
    unlink(path);
    rmdir(directory);
    return ok;
}

/* Makes a workspace branch of the context's branch for the repository, promotes it and
 * rebases it (neither has anything to carry yet) and destroys it again. */
static int BranchRoundTrip(VLMXContext* context, const char* repository) {
    const char* parent = context->branch;
    const char* branch = "vlmx-demo-branch";
    int ok;

    printf("vlmx_create_branch %s of %s for %s\n", branch, parent, repository);
    if (!Expect("vlmx_create_branch",
                vlmx_create_branch(context, repository, branch, "demo", VLMX_BRANCH_WORKSPACE, 0),
                VLMX_OK)) {
        return 0;
    }
    context->branch = branch;
    printf("vlmx_promote_branch (nothing changed yet)\n");
    ok = Expect("vlmx_promote_branch", vlmx_promote_branch(context, NULL, "demo", 0, 0), VLMX_OK);
    printf("vlmx_rebase_branch\n");
    ok &= Expect("vlmx_rebase_branch", vlmx_rebase_branch(context, "demo", NULL, 0, 0), VLMX_OK);
    printf("vlmx_remove_branch for good\n");
    ok &= Expect("vlmx_remove_branch", vlmx_remove_branch(context, "demo", 1, NULL), VLMX_OK);
    context->branch = parent;
    return ok;
}

int main(int argc, char** argv) {
    VLMXContext context;
    const char* password = getenv("VLMX_PASSWORD");
    unsigned long port;
    char* end = NULL;
    int ok = 1;

    if (argc != 5 && argc != 7) {
        fprintf(stderr, "usage: VLMX_PASSWORD=... %s HOST PORT USER MAINLINE [REPOSITORY FILE]\n",
                argv[0]);
        return 2;
    }
    port = strtoul(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0') {
        fprintf(stderr, "%s: bad port %s\n", argv[0], argv[2]);
        return 2;
    }

    memset(&context, 0, sizeof context);
    context.size = (uint32_t)sizeof context;
    context.cookie = -1;

    printf("vlmx_connect %s:%lu as %s\n", argv[1], port, argv[3]);
    if (!Expect("vlmx_connect",
                vlmx_connect(argv[1], (uint32_t)port, argv[3], password ? password : "", &context),
                VLMX_OK)) {
        return 1;
    }
    context.mainline = argv[4];
    context.branch = argv[4];
    context.statusCallback = ShowStatus;
    printf("  session cookie %d, mainline %s, branch %s\n", (int)context.cookie, context.mainline,
           context.branch);

    printf("vlmx_connect again with port 0 (a bad argument)\n");
    ok &= Expect("vlmx_connect", vlmx_connect(argv[1], 0, argv[3], "", &context),
                 VLMX_ERR_INVALID_PARAMETER);
    printf("vlmx_connect again while the session is open\n");
    ok &= Expect("vlmx_connect",
                 vlmx_connect(argv[1], (uint32_t)port, argv[3], password ? password : "", &context),
                 VLMX_ERR_ALREADY_CONNECTED);
    printf("  session cookie still %d\n", (int)context.cookie);

    printf("vlmx_get_file without a local path (a bad argument)\n");
    ok &= Expect("vlmx_get_file",
                 vlmx_get_file(&context, argv[4], "any", "", VLMX_TIMESTAMP_CURRENT, NULL, 0),
                 VLMX_ERR_INVALID_PARAMETER);
    if (argc == 7) ok &= GetOneFile(&context, argv[5], argv[6]);
    if (argc == 7) ok &= BranchRoundTrip(&context, argv[5]);

    vlmx_disconnect(&context);
    printf("vlmx_disconnect -> session cookie %d\n", (int)context.cookie);
    ok &= context.cookie == -1;
    return ok ? 0 : 1;
}
