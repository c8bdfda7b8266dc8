/*
 * Turns a markup tree into indented XML by recursion, escaping texts and attribute values on the
 * way. The inner form joins the node's own text and its children, each written as a document
 * starting at the left margin.
 */
#include "framework/foundation/text/xml_extensions.h"

#include <fmt/format.h>

#include "engine/core/text/strings.h"

namespace Ostrik {
namespace {

std::string escaped(std::string_view text) {
    std::string result;
    for (const char character : text) {
        // Without the cast, bytes of multi-byte characters could be negative where char is signed,
        // and would pass for control characters.
        const auto byte = static_cast<unsigned char>(character);
        // Numeric references also keep line breaks and tabs in attributes, which XML parsers
        // otherwise turn into spaces. "<" becomes "&#60;".
        const bool is_special = byte < ' ' || Engine::contains("&<>\"", {&character, 1});
        result += is_special ? fmt::format("&#{};", byte) : std::string(1, character);
    }
    return result;
}

std::string element_text(const Engine::Markup& node, std::size_t margin, std::size_t step) {
    const std::string indent(margin, ' ');
    std::string text = indent + "<" + node.tag;
    for (const auto& attribute : node.attributes)
        text += fmt::format(" {}=\"{}\"", attribute.name, escaped(attribute.value));
    if (node.children.empty() && node.text.empty()) return text + " />";

    text += ">" + escaped(node.text);
    for (const auto& child : node.children) text += "\n" + element_text(child, margin + step, step);
    // Only children move the closing tag to a line of its own; a node with just text stays on one
    // line and gains no white space.
    if (!node.children.empty()) text += "\n" + indent;
    return text + "</" + node.tag + ">";
}

}  // namespace

std::string XmlExtensions::to_string(const Engine::Markup& node, int indentation) {
    std::vector<std::string> pieces;
    if (!node.text.empty()) pieces.push_back(escaped(node.text));
    for (const auto& child : node.children) pieces.push_back(to_document(child, indentation));
    return Engine::join(pieces, "\n");
}

std::string XmlExtensions::to_document(const Engine::Markup& node, int indentation) {
    // A negative step would wrap to a huge count when converted to size_t.
    return element_text(node, 0, std::max(indentation, 0));
}

}  // namespace Ostrik
