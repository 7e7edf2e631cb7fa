// The depth guard in front of every XML loader: it must never see a file as shallower than the
// parser will take it, and files nested far too deep must reach no loader's parse.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "actions/AnimationPackLoader.h"
#include "base/XmlNesting.h"
#include "engine/MediaTestSupport.h"
#include "media/SpriteFrameCache.h"
#include "media/SpriteSheetLoader.h"

using namespace engine;

namespace {

// How deep the parser really went: every element it started is linked into the tree, even one
// whose parse failed.
int treeDepth(const TiXmlNode* node) {
    int deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        deepest = std::max(deepest, treeDepth(child));
    // Only elements add a level; text, comments, declarations and the document itself count
    // nothing, so a comment inside <a> leaves the depth at 1.
    return deepest + (node->ToElement() ? 1 : 0);
}

// For small texts only: the parser and treeDepth both recurse once per level.
int parsedDepth(const std::string& text) {
    TiXmlDocument doc;
    // A UTF-8 lead byte makes the parser step over the bytes that follow it. At the end of the
    // text that step could pass the string's single terminator, so more zeros stand behind it.
    std::string padded = text + std::string(8, '\0');
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return treeDepth(&doc);
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(XmlNestingTest, AgreesWithTheParserWhereALexerOfItsOwnWouldNot) {
    // The depths are what the parser does, not what the text seems to say. In the case of a lead
    // byte before '</', \xe0 takes three bytes, so "</" is swallowed, "b>" is left as text and b
    // stays open; the <c/> after it is then at level 3, not 2.
    const struct {
        const char* what;
        std::string xml;
        int depth;
    } cases[] = {
        {"plain nesting", "<a><b><c/></b></a>", 3},
        {"quoted '/>' in an attribute", "<a x='/>'><b/></a>", 2},
        {"elements inside a comment", "<a><!-- <b><c> --></a>", 1},
        {"elements inside CDATA", "<?xml version=\"1.0\"?><a><![CDATA[<b><c>]]></a>", 1},
        {"a name that cannot start an element", "<1 '><a><b>", 2},
        {"byte 0x7f starts a name", "<\x7f><\x7f><\x7f>", 3},
        {"UTF-8 lead bytes start names", "<\xe4\xb8\xad><\xff>", 2},
        {"end tags inside a declaration's quoted version", "<a><?xml version=\"</a></a>\"?><b><c/></b></a>",
         3},
        {"a UTF-8 lead byte in text swallows '</'", "<a><b>\xe0</b><c/></b></a>", 3},
        {"a UTF-8 lead byte swallows the closing quote", "<a><b x=\"\xe0\"y></b></b> \"><c/></b></a>", 3},
        {"an end tag with space before '>'", "<a><b></b ><c><d/></c></a>", 3},
        {"a mismatched end tag stops the parser", "<a><b></a><c><d><e/></d></c>", 2},
        {"text at the top level stops the parser", "<a/>text<b><c/></b>", 1},
        {"several top-level elements", "<a/><b><c><d/></c></b>", 3},
    };
    for (const auto& c : cases) {
        // Holds the table against the parser itself first, so that a wrong number here shows as a
        // fault of the table and not of the guard.
        EXPECT_EQ(parsedDepth(c.xml), c.depth) << "fixture: " << c.what;
        EXPECT_EQ(XmlNesting::depth(c.xml, 1000), c.depth) << c.what;
    }
}

// Mixtures of the pieces where lexers disagree; the guard may think a text deeper than the
// parser does, never shallower.
TEST(XmlNestingTest, NeverSeesLessDepthThanTheParserReaches) {
    // Many pieces are halves, such as an opening quote or "<!--" without its end, so that random
    // joins leave constructs open across tags.
    const std::vector<std::string> pieces = {
        "<a>",   "</a>",        "<b x='1'>", "</b>", "<c/>",  "<!--",  "-->",   "<![CDATA[", "]]>",
        "<?xml", " version=\"", "\"",        "'",    "?>",    "\xe0",  "\xf0",  "<\x7f>",    "</\x7f>",
        "<!",    ">",           " y=",       "/",    "&#x4;", "&amp;", "text ", "<_>",       "</_ >",
    };
    // A fixed start and a generator of its own make each run build the same texts, so a failure
    // can be repeated.
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // The low bits of this kind of generator repeat after short cycles, and the remainders
        // taken below depend on them, so they are dropped.
        return state >> 8;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string xml;
        const int length = 1 + next() % 40;
        for (int i = 0; i < length; ++i) xml += pieces[next() % pieces.size()];
        // One-sided on purpose: a count too high refuses a harmless file, but one too low would
        // let a deep file through to the recursive parser.
        ASSERT_GE(XmlNesting::depth(xml, 1000), parsedDepth(xml)) << '"' << xml << '"';
    }
}

// The nested inputs that overflowed the parser's stack: 40,000 levels in a few hundred KB.
std::vector<std::pair<const char*, std::string>> deepDocuments() {
    // In the last two, each piece looks like a closed <a>, but its end tag is quoted in a
    // declaration or swallowed by \xe0. A simple count of tags would see depth 1 where the parser
    // goes 40,000 deep.
    return {
        {"<\\x7f> nested", repeat("<\x7f>", 40000)},
        {"plain elements nested", "<plist>" + repeat("<dict>", 40000)},
        {"closes hidden in declarations", repeat("<a><?xml version=\"</a>\"?>", 40000)},
        {"closes hidden after UTF-8 lead bytes", repeat("<a>\xe0</a>", 40000)},
    };
}

TEST(XmlNestingTest, DeepDocumentsAreRefusedBeforeTheParserRecurses) {
    for (const auto& [what, xml] : deepDocuments()) {
        EXPECT_GT(XmlNesting::depth(xml), XmlNesting::kMaxDepth) << what;
        TiXmlDocument doc;
        std::string why;
        EXPECT_FALSE(XmlNesting::parse(doc, xml, why)) << what;
        EXPECT_NE(why.find("deeper than 64"), std::string::npos) << why;
        // An empty tree shows that the text was turned away before the parser built anything from
        // it.
        EXPECT_EQ(doc.FirstChild(), nullptr) << what;
    }
    // Exactly 64 levels are still accepted; refusal starts at 65.
    const std::string shallow = repeat("<a>", 64) + repeat("</a>", 64);
    TiXmlDocument doc;
    std::string why;
    EXPECT_TRUE(XmlNesting::parse(doc, shallow, why)) << why;
    EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
}

TEST(XmlNestingTest, SheetsAndPacksNestedDeepLoadNothingAndSaySo) {
    flaktest::TempAssets assets;
    for (const auto& [what, xml] : deepDocuments()) {
        SCOPED_TRACE(what);
        // Captured afresh for each document, so both refusals must be written each time although
        // the file names repeat.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(SpriteSheetLoader::loadFromText(xml, "effect/deep.plist").empty());
        assets.writeText("effect/deep.plist", xml);
        EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("effect/deep.plist"), 0);
        assets.writeText("effect/deep.xml", xml);
        EXPECT_FALSE(AnimationPackLoader::instance().loadPack("effect/deep.xml"));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("sprite sheet \"effect/deep.plist\" refused: elements nest deeper than 64"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("animation pack \"effect/deep.xml\" refused"), std::string::npos) << err;
    }
    // The frame cache is shared with the other tests, so it is left empty.
    SpriteFrameCache::instance().removeAll();
}

}  // namespace
