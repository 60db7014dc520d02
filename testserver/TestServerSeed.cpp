#include "testserver/TestServerSeed.h"

#include <cerrno>
#include <fstream>

#include "testserver/TestServerLogin.h"

bool LoadSeedUsers(const std::string& directory, TestServerLogin& login, std::string& error) {
    const std::string path = directory + "/users";
    std::ifstream in(path);
    if (!in) {
        if (errno == ENOENT) return true;
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(':');
        if (colon == 0 || colon == std::string::npos) {
            error = path + ":" + std::to_string(number) + ": expected name:password";
            return false;
        }
        login.AddUser({line.substr(0, colon), line.substr(colon + 1), false});
    }
    return true;
}
