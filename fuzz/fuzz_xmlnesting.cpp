// XML bytes -> the depth guard every XML loader trusts, checked against TinyXML itself: the
// guard may think a text deeper than the parser goes, never shallower, or a deep file could
// slip past it and overflow the stack.
#include <tinyxml.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/XmlNesting.h"

namespace {

int treeDepth(const TiXmlNode* node) {
    int deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        deepest = std::max(deepest, treeDepth(child));
    return deepest + (node->ToElement() ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Far below what the parser's recursion can take, far above the loaders' limit. The guard
    // reads only inside its text; the parser below needs the spare NULs.
    constexpr int kParsable = 2000;
    const int guarded = engine::XmlNesting::depth(text, kParsable);
    text = text.substr(0, text.find('\0'));
    text.append(8, '\0');
    if (guarded > kParsable) return 0;
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (treeDepth(&doc) > guarded) std::abort();
    return 0;
}
