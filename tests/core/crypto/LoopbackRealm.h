#pragma once
// A throwaway Kerberos realm on loopback for tests: a KDC of its own in a temporary folder, a
// service principal with a keytab (the server's side) and a user with a ticket (the client's
// side). The process environment points Kerberos at the realm while the object lives.
//
// The accepting side lives here too, so that the stand-in server can check tokens the same
// way the tests do.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class LoopbackRealm {
public:
    static constexpr const char* kRealm = "VLMX.TEST";
    static constexpr const char* kService = "vlmx/localhost";
    static constexpr const char* kUser = "jdoe";

    LoopbackRealm() = default;
    ~LoopbackRealm();
    LoopbackRealm(const LoopbackRealm&) = delete;
    LoopbackRealm& operator=(const LoopbackRealm&) = delete;

    // Creates the realm and starts its KDC; false with the reason when the Kerberos tools are
    // missing or the KDC does not start.
    bool Start(std::string& why);
    // A ticket for the user in the realm's credential cache.
    bool GetTicket(std::string& why);
    // Accepts a client's first token as the server does; client = the principal it proves.
    bool AcceptToken(const std::vector<uint8_t>& token, std::string& client, std::string& why);

    const std::string& Folder() const { return folder; }

private:
    bool Run(const std::vector<std::string>& argv, std::string& why);
    void SetEnv(const char* name, const std::string& value);

    std::string folder;
    uint16_t port = 0;
    pid_t kdc = -1;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> savedEnv;
};
