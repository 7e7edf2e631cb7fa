/*
 * Checks the byte cipher used for the data files and the hashed names of configuration files.
 * Enciphering works in place: it adds a position term to each byte and looks the sum up in
 * EncrpyTable, and deciphering goes back through DecrpyTable and takes the term off again. Both
 * directions must start at the same first byte, because the term depends on the index. The name
 * tests compare hashedName with the MD5 vectors of RFC 1321 and then check how path joins
 * directory and name.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/CEncrpyDecrpyMgr.h"
#include "data/CipherTables.h"
#include "data/ConfigFileName.h"

namespace {

// A linear congruential generator with a fixed start, so every run sees the same bytes. The 32-bit
// state is meant to wrap, and bits 16 to 23 are taken because the lowest bits of such a generator
// repeat after a few steps.
std::vector<uint8_t> patternBytes(size_t length) {
    std::vector<uint8_t> bytes(length);
    uint32_t state = 12345;
    for (uint8_t& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

TEST(Cipher, TablesAreInversePermutations) {
    // Getting all 256 values back also shows that EncrpyTable holds no value twice, so one
    // direction is enough to prove both tables permutations.
    for (int x = 0; x < 256; ++x) EXPECT_EQ(DecrpyTable[EncrpyTable[x]], x);
}

TEST(Cipher, RoundTripRestoresEveryByteAtEveryLength) {
    // The lengths sit on both sides of 255, where the position term starts again, and of 256, the
    // range of a byte.
    for (size_t length : {1u, 2u, 254u, 255u, 256u, 257u, 511u, 4096u}) {
        std::vector<uint8_t> plain = patternBytes(length);
        std::vector<uint8_t> bytes = plain;
        CEncrpyDecrpyMgr::EncrpyData(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_NE(bytes, plain) << length;
        CEncrpyDecrpyMgr::DecrpyData(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(bytes, plain) << length;
    }
}

TEST(Cipher, EveryByteValueRoundTripsAtEveryPosition) {
    std::vector<uint8_t> plain(256 * 255);
    // Each value fills 255 bytes in a row, one full run of the position term, so every value meets
    // every term exactly once in 65280 bytes.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i / 255);
    std::vector<uint8_t> bytes = plain;
    CEncrpyDecrpyMgr::EncrpyData(bytes.data(), static_cast<int>(bytes.size()));
    CEncrpyDecrpyMgr::DecrpyData(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(bytes, plain);
}

// The position term runs 1..255 and starts again at index 255: period 255, not 256.
TEST(Cipher, PositionTermHasPeriod255) {
    // With equal input bytes, any difference in the output comes from the position alone.
    std::vector<uint8_t> bytes(512, 'A');
    CEncrpyDecrpyMgr::EncrpyData(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(bytes[0], bytes[255]);
    EXPECT_EQ(bytes[1], bytes[256]);
    EXPECT_NE(bytes[0], bytes[256]);
    EXPECT_NE(bytes[0], bytes[1]);
    EXPECT_EQ(bytes[0], EncrpyTable[static_cast<uint8_t>('A' + 1)]);
    // The sum is cut to a byte before the look-up: 65 + 255 = 320 becomes 64. Without the cast the
    // index would run past the table's 256 entries.
    EXPECT_EQ(bytes[254], EncrpyTable[static_cast<uint8_t>('A' + 255)]);
}

TEST(Cipher, DecipheringFromAnotherStartDoesNotRestore) {
    std::vector<uint8_t> plain = patternBytes(64);
    std::vector<uint8_t> bytes = plain;
    CEncrpyDecrpyMgr::EncrpyData(bytes.data(), static_cast<int>(bytes.size()));
    // Starting one byte later pairs each byte with the wrong term: the one enciphered with 2 is
    // deciphered with 1 and comes out one too high.
    CEncrpyDecrpyMgr::DecrpyData(bytes.data() + 1, static_cast<int>(bytes.size()) - 1);
    EXPECT_NE(std::vector<uint8_t>(bytes.begin() + 1, bytes.end()),
              std::vector<uint8_t>(plain.begin() + 1, plain.end()));
}

TEST(Cipher, NonPositiveLengthLeavesTheBufferAlone) {
    std::vector<uint8_t> bytes = patternBytes(8);
    std::vector<uint8_t> copy = bytes;
    CEncrpyDecrpyMgr::EncrpyData(bytes.data(), 0);
    CEncrpyDecrpyMgr::DecrpyData(bytes.data(), -5);
    EXPECT_EQ(bytes, copy);
}

TEST(ConfigFileName, Rfc1321TestVectors) {
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConfigFileName::hashedName(c.text), c.digest) << c.text;
}

TEST(ConfigFileName, StoredNamesHashOnlyTheBareName) {
    EXPECT_EQ(ConfigFileName::hashedName("Tank.xml"), "9133454fd42999c8cc0f4f652215a4ac");
    // Only the name is hashed. The directory stays in front as it is, and with false the name is
    // kept too.
    EXPECT_EQ(ConfigFileName::path("config/", "Tank.xml", true), "config/9133454fd42999c8cc0f4f652215a4ac");
    EXPECT_EQ(ConfigFileName::path("config/", "Tank.xml", false), "config/Tank.xml");
}

}  // namespace
