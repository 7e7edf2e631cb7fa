#pragma once
// One configuration table parsed from plain XML text. The root is the document's first element
// (its name is not examined); records are the root's children with the record element's name,
// in document order. Broken input never aborts: a document that cannot be parsed keeps the
// records read before the fault, and every fault is reported once on stderr.

#include <functional>
#include <string>

#include <tinyxml.h>

#include "data/ConfigRecord.h"

class ConfigDocument {
public:
    // Larger files and deeper nesting (engine::XmlNesting) are refused before parsing: the
    // tables are a few KB and three levels deep, and the parser recurses once per level.
    static constexpr size_t kMaxBytes = 1 << 20;

    // label names the table in messages ("Tank.xml").
    ConfigDocument(const std::string& text, std::string label);

    void forEachRecord(const char* recordName, const std::function<void(const ConfigRecord&)>& visit) const;

    // Writes "flak: <message>" to stderr the first time a message is seen (a table that is read
    // ten times a second must not flood the terminal).
    static void report(const std::string& message);

private:
    TiXmlDocument m_document;
    std::string m_label;
    bool m_parsed = false;
};
