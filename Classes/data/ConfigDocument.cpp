/*
 * Parses a table's text once, in the constructor, and then walks its records on request. The
 * parsed flag is set only after the size and nesting checks have passed, and the walk does nothing
 * without it, so a refused table behaves like one without records.
 */
#include "data/ConfigDocument.h"

#include "base/Log.h"
#include "base/XmlNesting.h"

void ConfigDocument::report(const std::string& message) {
    // The message doubles as the once-only key, and it is passed as an argument to "%s" so that a
    // percent sign in it is not taken for a format.
    engine::Log::warnOnce("config " + message, "%s", message.c_str());
}

ConfigDocument::ConfigDocument(const std::string& text, std::string label) : m_label(std::move(label)) {
    // The parser reads a C string: it would stop at the first NUL anyway.
    const std::string buffer = text.substr(0, text.find('\0'));
    // An empty text is a file that could not be read; its reader has said so already.
    if (buffer.empty()) return;
    if (buffer.size() > kMaxBytes) {
        report(m_label + " is larger than " + std::to_string(kMaxBytes) + " bytes; no records read");
        return;
    }
    // TinyXML keeps this setting for the whole process, not per document; it must be set before
    // parsing to take effect on this text.
    TiXmlBase::SetCondenseWhiteSpace(true);
    std::string why;
    if (!engine::XmlNesting::parse(m_document, buffer, why)) {
        report(m_label + ": " + why + "; no records read");
        return;
    }
    if (m_document.Error()) {
        report(m_label + " is not well-formed XML (line " + std::to_string(m_document.ErrorRow()) + ": " +
               m_document.ErrorDesc() + "); using the records read before it");
    }
    // Also reached after a syntax error, so the records before the fault can still be visited.
    m_parsed = true;
}

void ConfigDocument::forEachRecord(const char* recordName,
                                   const std::function<void(const ConfigRecord&)>& visit) const {
    if (!m_parsed) return;
    const TiXmlElement* root = m_document.FirstChildElement();
    if (root == nullptr) {
        report(m_label + " has no root element; no records read");
        return;
    }
    int index = 0;
    for (const TiXmlElement* element = root->FirstChildElement(recordName); element != nullptr;
         element = element->NextSiblingElement(recordName)) {
        // The index counts matching elements only, from 0. The record is a temporary that borrows
        // the element and m_label, so visit must copy out what it wants to keep.
        visit(ConfigRecord(element, m_label, index++));
    }
}
