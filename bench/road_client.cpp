// The library's side of the road benchmark: a whole client program, as a user's program meets
// the library. Each run is one process: it starts, connects and logs in, does one operation
// through the C interface (vlmx.h, the shared library), disconnects and exits. The driver
// (road_speed.cpp) execs it for every run and takes its time, CPU and peak resident size
// from the finished process, as it does for svn.
//
//   bench_road_client PORT get-repo  REPOSITORY LOCAL-DIR
//   bench_road_client PORT get-file  REPOSITORY LOCAL-DIR NAME
//   bench_road_client PORT checkout  REPOSITORY LOCAL-DIR
//   bench_road_client PORT checkin   REPOSITORY ITEMS
//
// Exit status 0 on success; otherwise the library's message goes to standard error.

#include <vlmx/vlmx.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "RoadBench.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_road_client PORT get-repo|checkout REPOSITORY LOCAL-DIR\n"
                 "       bench_road_client PORT get-file REPOSITORY LOCAL-DIR NAME\n"
                 "       bench_road_client PORT checkin REPOSITORY ITEMS\n");
    return 2;
}

// The operations and how many arguments each takes after its name.
struct Operation {
    const char* name;
    int arguments;
};
constexpr Operation kOperations[] = {
    {"get-repo", 2}, {"get-file", 3}, {"checkout", 2}, {"checkin", 2}};

bool Known(const std::string& name, int arguments) {
    for (const Operation& operation : kOperations) {
        if (name == operation.name && arguments == operation.arguments) return true;
    }
    return false;
}

int Operate(VLMXContext& context, const std::string& operation, char** args) {
    const char* repository = args[0];
    const char* local = args[1];
    if (operation == "get-repo") {
        return vlmx_get_repo(&context, repository, local, 0, VLMX_TIMESTAMP_CURRENT, 1);
    }
    if (operation == "get-file") {
        return vlmx_get_file(&context, repository, args[2], local, VLMX_TIMESTAMP_CURRENT, nullptr,
                             1);
    }
    if (operation == "checkout") {
        return vlmx_checkout(&context, repository, "*", local, "", nullptr, 0);
    }
    return vlmx_checkin(&context, repository, local, "change", nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || !Known(argv[2], argc - 3)) return Usage();
    const uint32_t port = uint32_t(std::strtoul(argv[1], nullptr, 10));
    const std::string operation = argv[2];
    VLMXContext context{};
    context.size = sizeof context;
    context.cookie = -1;
    int rc = vlmx_connect("127.0.0.1", port, road_bench::kUser, road_bench::kPassword, &context);
    if (rc == VLMX_OK) {
        context.mainline = road_bench::kMainline;
        context.branch = road_bench::kMainline;
        rc = Operate(context, operation, argv + 3);
    }
    if (rc != VLMX_OK) {
        char* text = vlmx_get_last_error(rc);
        std::fprintf(stderr, "bench_road_client: %s failed (%d): %s\n", operation.c_str(), rc,
                     text ? text : "");
        vlmx_free_string(text);
    }
    vlmx_disconnect(&context);
    return rc == VLMX_OK ? 0 : 1;
}
