#pragma once
// The 32-bit hash of a byte buffer.

/// Bob Jenkins' lookup2 hash of length bytes, read as little-endian words
/// whatever the machine's byte order.
unsigned Hash(const unsigned char* data, unsigned length, unsigned initval);
