/*
 * Enciphers and deciphers a buffer in place, adding the position term before the forward table and
 * subtracting it after the inverse one.
 */
#include "data/CEncrpyDecrpyMgr.h"

#include <cstdint>

#include "data/CipherTables.h"

namespace {

inline uint8_t positionTerm(int index) {
    return static_cast<uint8_t>(index % 255 + 1);
}

}  // namespace

void CEncrpyDecrpyMgr::EncrpyData(void* data, int length) {
    if (data == nullptr || length <= 0) return;
    auto* bytes = static_cast<uint8_t*>(data);
    for (int i = 0; i < length; ++i) {
        // The cast wraps the sum to a byte before it indexes the table: byte 250 at index 9 gives
        // 250 + 10 = 260, so entry 4 is used.
        bytes[i] = EncrpyTable[static_cast<uint8_t>(bytes[i] + positionTerm(i))];
    }
}

void CEncrpyDecrpyMgr::DecrpyData(void* data, int length) {
    if (data == nullptr || length <= 0) return;
    auto* bytes = static_cast<uint8_t*>(data);
    for (int i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>(DecrpyTable[bytes[i]] - positionTerm(i));
    }
}
