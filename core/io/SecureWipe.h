#pragma once
// Zeroing memory that held a secret (a password, a scrambled password, a session key, a
// single-sign-on token) in a way the compiler may not drop as a dead store.

#include <cstddef>

class CQMBuffer;

void WipeBytes(void* bytes, size_t n);
// Zeroes the buffer's whole block (a string's reserved room too); the block stays allocated.
void WipeBlock(CQMBuffer& buffer);
