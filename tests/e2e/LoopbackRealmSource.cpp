// The loopback Kerberos realm of the credential tests, built into the end-to-end tests too.
#include "tests/core/crypto/LoopbackRealm.cpp"
