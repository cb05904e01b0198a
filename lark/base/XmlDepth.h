// Nesting bound for XML text that a recursive parser (TinyXML) is about to read: the parser
// recurses once per open element, so text nested a few thousand deep overflows the stack.
// The count here walks the text without recursion, following the recursive parser's own
// reading of tags, comments, CDATA sections and declarations.
#pragma once

#include <string>

namespace Lark {

// Every XML file of the game and the framework is a few levels deep; this is far above any.
constexpr int kMaxXmlDepth = 32;

// Empty when text nests at most limit elements deep; otherwise the reason it is refused
// ("elements nested deeper than 32 levels (line 40)", or a start tag that cannot be read, which
// the count cannot follow safely).
std::string XmlDepthProblem(const std::string& text, int limit = kMaxXmlDepth);

} // namespace Lark
