#include "data/ConfigDocument.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace {

// The parser's own rule for what starts an element name (UTF-8 lead bytes included).
bool startsElementName(unsigned char c) {
    return c >= 0x80 || std::isalpha(c) || c == '_';
}

size_t skipPast(const std::string& text, size_t from, const char* terminator) {
    size_t end = text.find(terminator, from);
    return end == std::string::npos ? text.size() : end + std::char_traits<char>::length(terminator);
}

}  // namespace

void ConfigDocument::report(const std::string& message) {
    static std::set<std::string> reported;
    if (reported.size() < 1000 && reported.insert(message).second) {
        std::fprintf(stderr, "flak: %s\n", message.c_str());
    }
}

int ConfigDocument::nestingDepth(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (text.compare(i, 4, "<!--") == 0) {
            i = skipPast(text, i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skipPast(text, i + 9, "]]>");
        } else if (i + 1 < n && text[i + 1] == '/') {
            depth = std::max(0, depth - 1);
            i = skipPast(text, i + 2, ">");
        } else if (i + 1 < n && startsElementName(static_cast<unsigned char>(text[i + 1]))) {
            deepest = std::max(deepest, ++depth);
            // Quoted attribute values may hold '>' and "/>"; the parser skips them, so do we.
            size_t j = i + 1;
            char quote = 0;
            for (; j < n; ++j) {
                char c = text[j];
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j < n && text[j - 1] == '/') --depth;
            i = j + 1;
        } else {
            // Declarations, DTDs and unknown tags end at the first '>'.
            i = skipPast(text, i + 1, ">");
        }
    }
    return deepest;
}

ConfigDocument::ConfigDocument(const std::string& text, std::string label) : m_label(std::move(label)) {
    // The parser reads a C string: it would stop at the first NUL anyway.
    std::string buffer = text.substr(0, text.find('\0'));
    // An empty text is a file that could not be read; its reader has said so already.
    if (buffer.empty()) return;
    if (buffer.size() > kMaxBytes) {
        report(m_label + " is larger than " + std::to_string(kMaxBytes) + " bytes; no records read");
        return;
    }
    if (nestingDepth(buffer) > kMaxDepth) {
        report(m_label + " nests elements deeper than " + std::to_string(kMaxDepth) +
               " levels; no records read");
        return;
    }
    // The parser steps over a UTF-8 sequence by the length its lead byte announces, even past
    // the terminator: a text ending in a lead byte would make it read beyond the buffer. Spare
    // NULs (more than the longest sequence) keep every such step inside it.
    buffer.append(8, '\0');
    TiXmlBase::SetCondenseWhiteSpace(true);
    m_document.Parse(buffer.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (m_document.Error()) {
        report(m_label + " is not well-formed XML (line " + std::to_string(m_document.ErrorRow()) + ": " +
               m_document.ErrorDesc() + "); using the records read before it");
    }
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
        visit(ConfigRecord(element, m_label, index++));
    }
}
