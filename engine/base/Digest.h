#pragma once
// A 64-bit FNV-1a digest of bytes, written as 16 lower-case hex digits. It tells whether two
// states are the same (a replay against its recording), not a defence against forgery.

#include <cstdint>
#include <string>

namespace engine {

class Digest {
public:
    void add(const std::string& bytes);
    uint64_t value() const { return m_hash; }
    std::string hex() const;

    static std::string hexOf(const std::string& bytes);

private:
    uint64_t m_hash = 14695981039346656037ull;
};

}  // namespace engine
