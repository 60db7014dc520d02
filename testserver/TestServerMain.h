#pragma once
// The command line of vlmx-testserver: "--port N [--seed DIR]", or "--help" for how to seed
// it. It serves on 127.0.0.1 until it is interrupted (SIGINT or SIGTERM).

#include <cstdint>
#include <string>

struct TestServerArguments {
    uint16_t port = 0;
    std::string seedDirectory;
};

// False, with a usage text in error, for anything but the accepted forms.
bool ParseTestServerArguments(int argc, const char* const* argv, TestServerArguments& out,
                              std::string& error);

// The whole program: 0 after an interrupt or --help, 1 when the port cannot be opened, 2 on
// bad usage.
int TestServerMain(int argc, char** argv);
