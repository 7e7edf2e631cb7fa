// Build-time packer of the configuration tables: each plain XML file is checked, enciphered
// with the game's cipher and written under the MD5 of its plain name into the output
// directory, exactly where and how the game's loaders read it.
//
// usage: flak_config_packer OUTPUT_DIR FILE.xml...

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "data/CEncrpyDecrpyMgr.h"
#include "data/ConfigFileName.h"

namespace {

// An empty file reads successfully and leaves bytes empty, so refusing it is left to checkTable.
bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".tmp";
    {
        // This inner block closes the stream before the rename, so the data has left the program's
        // buffers when the target name starts pointing at it. The temporary file sits beside the
        // target because rename cannot move a file across file systems.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A table the game could not read must stop the build, not ship.
bool checkTable(const std::string& path, const std::string& text) {
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        std::fprintf(stderr, "%s:%d: not well-formed XML: %s\n", path.c_str(), document.ErrorRow(),
                     document.ErrorDesc());
        return false;
    }
    // A file holding just a declaration or a comment parses without error, so the missing root
    // needs its own test.
    if (document.FirstChildElement() == nullptr) {
        std::fprintf(stderr, "%s: no root element\n", path.c_str());
        return false;
    }
    return true;
}

bool makeDirectories(const std::string& directory) {
    // Creates parents before children: "out/config" makes "out" at i = 3, then the whole path at i
    // = 10. Starting at 1 keeps the leading slash of an absolute path from giving an empty prefix.
    for (size_t i = 1; i <= directory.size(); ++i) {
        if (i == directory.size() || directory[i] == '/') {
            std::string prefix = directory.substr(0, i);
            if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR FILE.xml...\n", argv[0]);
        return 2;
    }
    std::string outputDir = argv[1];
    if (!makeDirectories(outputDir)) {
        std::fprintf(stderr, "%s: cannot create: %s\n", outputDir.c_str(), std::strerror(errno));
        return 1;
    }
    // A bad file is counted and skipped, so one run reports the problems of all the files and
    // still exits with 1.
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        std::string source = argv[i];
        std::string bytes;
        if (!readFile(source, bytes)) {
            std::fprintf(stderr, "%s: cannot read: %s\n", source.c_str(), std::strerror(errno));
            ++failures;
            continue;
        }
        if (!checkTable(source, bytes)) {
            ++failures;
            continue;
        }
        // Enciphers bytes in place, so the XML check has to come before this.
        CEncrpyDecrpyMgr::EncrpyData(bytes.data(), static_cast<int>(bytes.size()));
        // The directory part is dropped before hashing, so base names must be unique within a run:
        // "a/x.xml" and "b/x.xml" would share one target, the later replacing the earlier.
        std::string target = outputDir + "/" + ConfigFileName::hashedName(baseName(source));
        if (!writeFileAtomically(target, bytes)) {
            std::fprintf(stderr, "%s: cannot write: %s\n", target.c_str(), std::strerror(errno));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
