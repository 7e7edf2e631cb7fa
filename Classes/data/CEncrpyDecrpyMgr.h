#pragma once
// The configuration file cipher: each byte goes through a fixed permutation after adding a
// position term k(i) = (i mod 255) + 1, so the same byte enciphers differently along the file.
// The term repeats every 255 bytes (not 256). Deciphering is the exact inverse when it starts
// at the same first byte; both work in place and leave the length unchanged.

class CEncrpyDecrpyMgr {
public:
    // A length of 0 or less leaves the buffer as it is.
    static void EncrpyData(void* data, int length);
    static void DecrpyData(void* data, int length);
};
