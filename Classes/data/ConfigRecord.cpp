/*
 * Reads a record's fields through text(), whose result the numeric getters convert, so a missing
 * field becomes 0, or a list holding a single 0.
 */
#include "data/ConfigRecord.h"

#include <tinyxml.h>

#include "data/ConfigDocument.h"
#include "data/StringSplit.h"

// Only a reference to label is kept, so that string must outlive the record just as the element
// must.
ConfigRecord::ConfigRecord(const TiXmlElement* element, const std::string& label, int index)
    : m_element(element), m_label(label), m_index(index) {}

std::string ConfigRecord::text(const char* field) const {
    const TiXmlElement* child = m_element->FirstChildElement(field);
    if (child == nullptr) {
        ConfigDocument::report(m_label + ": record " + std::to_string(m_index + 1) + " <" +
                               m_element->Value() + "> has no <" + field + ">; it reads as empty");
        return "";
    }
    const char* value = child->GetText();
    // GetText returns null when the element's first child is not text; the field then reads as
    // empty without a report.
    return value != nullptr ? value : "";
}

int ConfigRecord::number(const char* field) const {
    return atoiValue(text(field));
}

std::vector<int> ConfigRecord::numbers(const char* field) const {
    return parseIntList(text(field));
}
