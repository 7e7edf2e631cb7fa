/*
 * Turns the configuration files into lists of typed records. A getter hands its file name and
 * parser to loadTable, which reads the raw bytes and compares them with those remembered from the
 * last parse for that record type. On a match it returns a copy of the remembered records;
 * otherwise it deciphers the bytes if asked, parses them and remembers both. The parsers share
 * parseRecords and differ in the element name and the fields they copy. The remembered tables are
 * static and shared by all callers, so loads of one record type must not overlap on two threads.
 */
#include "data/XmlManager.h"

#include "data/CEncrpyDecrpyMgr.h"
#include "data/ConfigDocument.h"
#include "data/ConfigFileName.h"
#include "store/FileUtils.h"

namespace {

const char* const kConfigDir = "config/";

std::vector<uint8_t> readBytes(const std::string& dir, const std::string& name, bool encrypted) {
    std::string path = ConfigFileName::path(dir, name, encrypted);
    std::vector<uint8_t> bytes;
    std::string why;
    // The size limit is applied before reading: a huge file costs nothing.
    if (!engine::FileUtils::instance().read(path, bytes, why, ConfigDocument::kMaxBytes)) {
        // The report gives both the path that was tried and the plain directory and name, because
        // an enciphered file is stored under a hashed name that tells the reader nothing.
        ConfigDocument::report("configuration file " + path + " (" + dir + name + ") could not be read (" +
                               why + "); no records read");
    }
    return bytes;
}

// Takes the bytes by value because deciphering overwrites them in place. loadTable passes its own
// vector and still needs the untouched bytes afterwards for the next comparison.
std::string plainText(std::vector<uint8_t> bytes, bool encrypted) {
    if (encrypted) {
        CEncrpyDecrpyMgr::DecrpyData(bytes.data(), static_cast<int>(bytes.size()));
    }
    return std::string(bytes.begin(), bytes.end());
}

// The last file contents parsed for one record type and the records they gave. Parsing costs
// far more than reading (the equipment table is read ten times a second), so a file whose
// bytes are exactly those of the last read is not parsed again: the result is the same, and
// every call still reads the file as it is now.
template <class Record>
struct LastParse {
    // The bytes as read from disk, still enciphered where the file is, so a match also saves the
    // deciphering.
    std::vector<uint8_t> bytes;
    bool encrypted = false;
    std::vector<Record> records;
    // Stays false until the first parse; without it an empty first file would equal the empty
    // initial bytes and count as already parsed.
    bool valid = false;
};

template <class Record, class Parser>
std::vector<Record> loadTable(const std::string& dir, const std::string& name, bool encrypted, Parser parse) {
    // One instance exists per record type, and dir and name are not part of the comparison. Copter
    // files therefore share one slot: reading level file A, then a different B, then A again
    // parses three times.
    static LastParse<Record> last;
    std::vector<uint8_t> bytes = readBytes(dir, name, encrypted);
    // The flag is compared too, since the same bytes give different text when deciphered and when
    // taken as they are.
    if (last.valid && last.encrypted == encrypted && bytes == last.bytes) return last.records;
    // Parsing comes before the move below, which empties the local vector. The old bytes and
    // records also stay a matching pair until the new records are complete.
    last.records = parse(plainText(bytes, encrypted), name);
    last.bytes = std::move(bytes);
    last.encrypted = encrypted;
    last.valid = true;
    // Returns a copy, so a caller may change its list without touching the remembered one.
    return last.records;
}

// Every record named recordName in file order, each filled in from its fields by fill.
template <class Record, class Fill>
std::vector<Record> parseRecords(const std::string& xml, const std::string& label, const char* recordName,
                                 Fill fill) {
    std::vector<Record> records;
    ConfigDocument(xml, label).forEachRecord(recordName, [&](const ConfigRecord& r) {
        // A fresh record for each element keeps a missing field at its default instead of the
        // previous element's value.
        Record info;
        fill(r, info);
        records.push_back(std::move(info));
    });
    return records;
}

}  // namespace

// Bypasses the remembered tables: each call reads and, if asked, deciphers the file again.
std::string XmlManager::readTable(const std::string& dir, const std::string& name, bool encrypted) {
    return plainText(readBytes(dir, name, encrypted), encrypted);
}

std::vector<TankInfo> XmlManager::parseTankInfo(const std::string& xml, const std::string& label) {
    return parseRecords<TankInfo>(xml, label, "Tank", [](const ConfigRecord& r, TankInfo& info) {
        info.id = r.number("id");
        info.name = r.text("name");
        info.sName = r.text("sName");
        info.image = r.text("image");
        info.quality = r.number("quality");
        info.force = r.number("force");
        info.attack = r.number("attack");
        info.defense = r.number("defense");
    });
}

std::vector<CopyInfo> XmlManager::parseCopyInfo(const std::string& xml, const std::string& label) {
    return parseRecords<CopyInfo>(xml, label, "Copy", [](const ConfigRecord& r, CopyInfo& info) {
        info.id = r.number("id");
        info.copyName = r.text("copyName");
        info.image = r.text("image");
        info.recommendTank = r.text("recommendTank");
        info.copter = r.text("copter");
        info.difficulty = r.number("difficulty");
    });
}

std::vector<CopterInfo> XmlManager::parseCopterInfo(const std::string& xml, const std::string& label) {
    return parseRecords<CopterInfo>(xml, label, "Copter", [](const ConfigRecord& r, CopterInfo& info) {
        info.id = r.number("id");
        info.copyId = r.number("copyId");
        info.planes = r.numbers("planes");
        info.boss = r.number("boss");
        info.scene = r.number("scene");
    });
}

std::vector<ItemInfo> XmlManager::parseItemInfo(const std::string& xml, const std::string& label) {
    return parseRecords<ItemInfo>(xml, label, "Item", [](const ConfigRecord& r, ItemInfo& info) {
        info.id = r.number("id");
        info.image = r.text("image");
        info.name = r.text("name");
        info.attributeName = r.text("attributeName");
        info.attributeValue = r.text("attributeValue");
        info.priceType = r.number("priceType");
        info.price = r.number("price");
    });
}

std::vector<EquipInfo> XmlManager::parseEquipInfo(const std::string& xml, const std::string& label) {
    return parseRecords<EquipInfo>(xml, label, "Equip", [](const ConfigRecord& r, EquipInfo& info) {
        info.id = r.number("id");
        info.image = r.text("image");
        info.name = r.text("name");
        info.attributeName = r.text("attributeName");
        // A list of numbers here, whereas the field of the same name in ItemInfo is kept as text.
        info.attributeValue = r.numbers("attributeValue");
        info.value = r.numbers("value");
        info.price = r.numbers("price");
    });
}

std::vector<EnemyInfo> XmlManager::parseEnemyInfo(const std::string& xml, const std::string& label) {
    return parseRecords<EnemyInfo>(xml, label, "Enemy", [](const ConfigRecord& r, EnemyInfo& info) {
        info.type = r.number("type");
        info.id = r.number("id");
        info.image = r.text("image");
        info.blood = r.number("blood");
        info.attack = r.number("attack");
        info.boombEffect = r.text("boombEffect");
    });
}

std::vector<TankInfo> XmlManager::getTankInfo(bool encrypted) {
    return loadTable<TankInfo>(kConfigDir, "Tank.xml", encrypted, parseTankInfo);
}

std::vector<CopyInfo> XmlManager::getCopyInfo(bool encrypted) {
    return loadTable<CopyInfo>(kConfigDir, "Copy.xml", encrypted, parseCopyInfo);
}

std::vector<CopterInfo> XmlManager::getCopterInfo(const char* dir, const char* name, bool encrypted) {
    // A null pointer becomes an empty string, because constructing std::string from null is
    // undefined.
    std::string directory = dir != nullptr ? dir : "";
    std::string file = name != nullptr ? name : "";
    return loadTable<CopterInfo>(directory, file, encrypted, parseCopterInfo);
}

std::vector<ItemInfo> XmlManager::getItemInfo(bool encrypted) {
    return loadTable<ItemInfo>(kConfigDir, "Item.xml", encrypted, parseItemInfo);
}

std::vector<EquipInfo> XmlManager::getEquipInfo(bool encrypted) {
    return loadTable<EquipInfo>(kConfigDir, "IntensifyEquip.xml", encrypted, parseEquipInfo);
}

std::vector<EnemyInfo> XmlManager::getEnemyInfo(bool encrypted) {
    return loadTable<EnemyInfo>(kConfigDir, "Enemy.xml", encrypted, parseEnemyInfo);
}
