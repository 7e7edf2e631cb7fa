#pragma once
// Loaders of the configuration tables. Each call reads its file afresh, deciphers it when asked
// for the enciphered form (stored under the MD5 of its plain name, see ConfigFileName) and
// returns the records in file order as a list the caller owns. A result depends only on the
// file as it is at that call (a file whose bytes are unchanged is not parsed again).
//
// A missing or unreadable file, text that is not XML, a document without a root, a record
// without one of its fields or a field without text never abort: the result holds the records
// read so far with the missing fields empty or 0, and each fault is reported once on stderr.

#include <string>
#include <vector>

#include "data/CopterInfo.h"
#include "data/CopyInfo.h"
#include "data/EnemyInfo.h"
#include "data/EquipInfo.h"
#include "data/ItemInfo.h"
#include "data/TankInfo.h"

class XmlManager {
public:
    static std::vector<TankInfo> getTankInfo(bool encrypted);
    static std::vector<CopyInfo> getCopyInfo(bool encrypted);
    // dir ends with its separator ("config/"); name is the plain file name ("Copter01.xml").
    static std::vector<CopterInfo> getCopterInfo(const char* dir, const char* name, bool encrypted);
    static std::vector<ItemInfo> getItemInfo(bool encrypted);
    static std::vector<EquipInfo> getEquipInfo(bool encrypted);
    static std::vector<EnemyInfo> getEnemyInfo(bool encrypted);

    // The plain text of a table file: read through the asset root and deciphered when
    // encrypted; empty (and reported) when the file is missing or unreadable.
    static std::string readTable(const std::string& dir, const std::string& name, bool encrypted);

    // Parsing of plain XML text; label names the table in messages.
    static std::vector<TankInfo> parseTankInfo(const std::string& xml, const std::string& label);
    static std::vector<CopyInfo> parseCopyInfo(const std::string& xml, const std::string& label);
    static std::vector<CopterInfo> parseCopterInfo(const std::string& xml, const std::string& label);
    static std::vector<ItemInfo> parseItemInfo(const std::string& xml, const std::string& label);
    static std::vector<EquipInfo> parseEquipInfo(const std::string& xml, const std::string& label);
    static std::vector<EnemyInfo> parseEnemyInfo(const std::string& xml, const std::string& label);
};
