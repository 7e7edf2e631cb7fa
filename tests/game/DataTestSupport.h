#pragma once
// Test helpers for the data layer: a throw-away asset root holding configuration tables, plain
// or enciphered under their hashed names, and a clean in-memory profile.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "data/CEncrpyDecrpyMgr.h"
#include "data/ConfigFileName.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"
#include "support/TempFolder.h"

namespace datatest {

inline std::string readSourceFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Points FileUtils at a fresh directory for the lifetime of the object.
class TempAssetRoot {
public:
    TempAssetRoot() : m_previousRoot(engine::FileUtils::instance().assetRoot()) {
        EXPECT_TRUE(m_folder.made());
        engine::FileUtils::instance().setAssetRoot(m_dir.string());
    }
    ~TempAssetRoot() { engine::FileUtils::instance().setAssetRoot(m_previousRoot); }
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }

    // Writes config/<name> as plain text.
    void writePlain(const std::string& name, const std::string& text) const { write("config/" + name, text); }
    // Writes config/<md5 of name>, enciphered, the way the build ships it.
    void writeEnciphered(const std::string& name, std::string text) const {
        CEncrpyDecrpyMgr::EncrpyData(text.data(), static_cast<int>(text.size()));
        write("config/" + ConfigFileName::hashedName(name), text);
    }

private:
    void write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path path = m_dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }

    testsupport::TempFolder m_folder{"flak-data"};
    std::filesystem::path m_dir = m_folder.path();
    std::string m_previousRoot;
};

// Every test starts from a fresh in-memory profile and leaves none behind.
class FreshProfileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::KeyValueStore::instance().reset(); }
    void TearDown() override { engine::KeyValueStore::instance().reset(); }
};

}  // namespace datatest
