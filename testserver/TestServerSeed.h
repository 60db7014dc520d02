#pragma once
// Seed data for the stand-in program: files in the directory given with --seed. "users" holds
// one "name:password" a line (split at the first ":"; blank lines and lines starting with "#"
// are skipped). A missing file means no seed of that kind.

#include <string>

class TestServerLogin;

// False with a text when a seed file exists but cannot be read or has a bad line.
bool LoadSeedUsers(const std::string& directory, TestServerLogin& login, std::string& error);
