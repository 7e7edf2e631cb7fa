// Configuration tables from outside bytes: the bytes are deciphered as the game does with a
// shipped file and parsed as every table kind; the same bytes are also parsed as a plain
// file, which the loaders accept too. Nothing may crash, hang or leak.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CEncrpyDecrpyMgr.h"
#include "data/XmlManager.h"

namespace {

void parseEveryKind(const std::string& text) {
    XmlManager::parseTankInfo(text, "Tank.xml");
    XmlManager::parseCopyInfo(text, "Copy.xml");
    XmlManager::parseCopterInfo(text, "Copter01.xml");
    XmlManager::parseItemInfo(text, "Item.xml");
    XmlManager::parseEquipInfo(text, "IntensifyEquip.xml");
    XmlManager::parseEnemyInfo(text, "Enemy.xml");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string plain(reinterpret_cast<const char*>(data), size);
    parseEveryKind(plain);

    std::string deciphered = plain;
    CEncrpyDecrpyMgr::DecrpyData(deciphered.data(), static_cast<int>(deciphered.size()));
    parseEveryKind(deciphered);
    return 0;
}
