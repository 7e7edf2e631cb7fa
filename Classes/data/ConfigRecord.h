#pragma once
// Field access on one record element of a configuration table. A field is the text of the
// record's first child element with the field's name; a missing element or one without text
// reads as empty (and is reported once), so a broken record still loads.

#include <string>
#include <vector>

class TiXmlElement;

class ConfigRecord {
public:
    // element is borrowed from its document, which outlives the record.
    ConfigRecord(const TiXmlElement* element, const std::string& label, int index);

    std::string text(const char* field) const;
    // atoi rule; 0 for text that is not a number.
    int number(const char* field) const;
    // "_"-separated numbers, each by the atoi rule.
    std::vector<int> numbers(const char* field) const;

private:
    const TiXmlElement* m_element;
    const std::string& m_label;
    int m_index;
};
