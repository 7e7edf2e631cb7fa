#include "base/XmlNesting.h"

#include <tinyxml.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

constexpr TiXmlEncoding kEncoding = TIXML_ENCODING_UTF8;

// The parser's own lexical helpers (protected in TinyXML), so names and white space are read
// exactly as it reads them.
class ParserRules : public TiXmlBase {
public:
    using TiXmlBase::IsAlpha;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

enum class NodeKind { Element, Declaration, Comment, CData, Unknown };

// What the parser makes of the markup starting at the '<' at p (TiXmlNode::Identify).
NodeKind identify(const char* p) {
    if (ParserRules::StringEqual(p, "<?xml", true, kEncoding)) return NodeKind::Declaration;
    if (ParserRules::StringEqual(p, "<!--", false, kEncoding)) return NodeKind::Comment;
    if (ParserRules::StringEqual(p, "<![CDATA[", false, kEncoding)) return NodeKind::CData;
    if (ParserRules::StringEqual(p, "<!", false, kEncoding)) return NodeKind::Unknown;
    const unsigned char next = static_cast<unsigned char>(p[1]);
    if (ParserRules::IsAlpha(next, kEncoding) || next == '_') return NodeKind::Element;
    return NodeKind::Unknown;
}

// Reads a node that holds no elements with the parser's own class for it; returns where the
// parser would go on, or null where it would stop.
const char* skipLeaf(NodeKind kind, const char* p) {
    switch (kind) {
        case NodeKind::Declaration: {
            TiXmlDeclaration node;
            return node.Parse(p, nullptr, kEncoding);
        }
        case NodeKind::Comment: {
            TiXmlComment node;
            return node.Parse(p, nullptr, kEncoding);
        }
        case NodeKind::CData: {
            TiXmlText node("");
            node.SetCDATA(true);
            return node.Parse(p, nullptr, kEncoding);
        }
        case NodeKind::Unknown:
        case NodeKind::Element: {
            TiXmlUnknown node;
            return node.Parse(p, nullptr, kEncoding);
        }
    }
    return nullptr;
}

// The text up to its first NUL, as the parser reads it, with spare NULs after it. The parser
// steps over a UTF-8 sequence by the length its lead byte announces, even past the terminator:
// the spare NULs (more than the longest sequence) keep every step inside the buffer.
std::string padded(const std::string& text) {
    std::string buffer = text.substr(0, text.find('\0'));
    buffer.append(8, '\0');
    return buffer;
}

// The walk itself, over a padded buffer.
int depthOfPadded(const char* p, int limit) {
    // Names of the elements whose content is being read, outermost first.
    std::vector<TIXML_STRING> open;
    int deepest = 0;
    p = ParserRules::SkipWhiteSpace(p, kEncoding);
    while (p && *p) {
        if (*p != '<') {
            // Text between elements; at the top level the parser stops at it.
            if (open.empty()) break;
            TiXmlText text("");
            p = text.Parse(p, nullptr, kEncoding);
        } else if (!open.empty() && ParserRules::StringEqual(p, "</", false, kEncoding)) {
            const TIXML_STRING endTag = TIXML_STRING("</") + open.back();
            if (!ParserRules::StringEqual(p, endTag.c_str(), false, kEncoding)) break;
            p = ParserRules::SkipWhiteSpace(p + endTag.length(), kEncoding);
            if (!p || *p != '>') break;
            ++p;
            open.pop_back();
        } else if (identify(p) == NodeKind::Element) {
            // One more level of the parser's recursion, whether or not the element has content.
            deepest = std::max(deepest, static_cast<int>(open.size()) + 1);
            if (deepest > limit) return deepest;
            TIXML_STRING name;
            p = ParserRules::ReadName(ParserRules::SkipWhiteSpace(p + 1, kEncoding), &name, kEncoding);
            bool hasContent = false;
            while (p && *p) {
                p = ParserRules::SkipWhiteSpace(p, kEncoding);
                if (!p || !*p) break;
                if (*p == '/') {
                    p = p[1] == '>' ? p + 2 : nullptr;
                    break;
                }
                if (*p == '>') {
                    ++p;
                    hasContent = true;
                    break;
                }
                TiXmlAttribute attribute;
                p = attribute.Parse(p, nullptr, kEncoding);
            }
            if (!p || (!hasContent && !*p)) break;
            if (hasContent) open.push_back(name);
        } else {
            p = skipLeaf(identify(p), p);
        }
        if (p) p = ParserRules::SkipWhiteSpace(p, kEncoding);
    }
    return deepest;
}

}  // namespace

int XmlNesting::depth(const std::string& text, int limit) {
    return depthOfPadded(padded(text).c_str(), limit);
}

bool XmlNesting::parse(TiXmlDocument& document, const std::string& text, std::string& why) {
    document.Clear();
    const std::string buffer = padded(text);
    const int nesting = depthOfPadded(buffer.c_str(), kMaxDepth);
    if (nesting > kMaxDepth) {
        why = "elements nest deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    document.Parse(buffer.c_str(), nullptr, kEncoding);
    return true;
}

}  // namespace engine
