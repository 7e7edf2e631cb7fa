#pragma once
// The depth guard every XML loader goes through. TinyXML's parser recurses once per nested
// element, so a deep enough file (40,000 levels) overflows the stack; the guard walks the text
// without recursion and measures how deep the parser would go, so such a file is refused
// before it is parsed. It agrees with the parser by construction: the parser's own routines
// read every name, attribute, text, comment, declaration and CDATA section, so a byte the
// parser takes as part of one of them (a quote inside a UTF-8 sequence, "</a>" inside an
// attribute) is taken the same way here. Only the recursive walk is the guard's own.

#include <cstddef>
#include <string>

class TiXmlDocument;

namespace engine {

class XmlNesting {
public:
    // Our files are a few levels deep (a sprite sheet five); nothing legitimate comes near this.
    static constexpr int kMaxDepth = 64;

    // How many elements deep the parser would nest when parsing `text` (up to its first NUL, as
    // the parser reads it). Counting stops once `limit` is exceeded (the result is then
    // limit + 1). Reads only inside `text`, whatever byte it ends with.
    static int depth(const std::string& text, int limit = kMaxDepth);

    // Parses `text` into `document` as UTF-8, up to its first NUL as the parser reads it.
    // Returns false with the reason, leaving `document` empty, when the text nests deeper than
    // kMaxDepth; otherwise parses (the document may still carry a parse error of its own).
    static bool parse(TiXmlDocument& document, const std::string& text, std::string& why);
};

}  // namespace engine
