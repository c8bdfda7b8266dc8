/*
 * Turns XML text into a tree of Markup elements whose tags and attributes know their line.
 * MarkupReader first notes where the lines end, then lets pugixml parse its own copy of the text
 * in place, and last copies the nodes into Markup, which therefore outlives both. Syntax errors,
 * repeated attributes and excessive depth leave as ContentError with file and line.
 */
#include "engine/core/markup.h"

#include <algorithm>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace Engine {
namespace {

constexpr int DEPTH_MAX = 200;

class MarkupReader {
public:
    MarkupReader(std::string_view text, std::string file_name)
        : m_buffer(text), m_file(std::make_shared<const std::string>(std::move(file_name))) {
        // Has to happen before the parse, which writes into the buffer and may overwrite line
        // ends.
        for (auto at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1)) m_line_ends.push_back(at);
    }

    Markup read() {
        // Parsed in place, every name points into the buffer and so tells its line.
        pugi::xml_document document;
        const auto result = document.load_buffer_inplace(
            m_buffer.data(), m_buffer.size(), pugi::parse_default | pugi::parse_trim_pcdata, pugi::encoding_utf8);
        if (!result) throw ContentError(place_at(result.offset), result.description());
        // A text without a root element has already failed above, so the node is real and its name
        // lies in the buffer.
        return read_element(document.document_element(), 0);
    }

private:
    SourcePlace place_at(std::ptrdiff_t offset) const {
        return {m_file, static_cast<int>(std::ranges::lower_bound(m_line_ends, offset) - m_line_ends.begin()) + 1};
    }

    SourcePlace place_of(const char* name) const { return place_at(name - m_buffer.data()); }

    Markup read_element(const pugi::xml_node& node, int depth) const {
        Markup element{.tag = node.name(), .text = node.child_value(), .place = place_of(node.name())};
        // The root has depth 0, so depth 200 passes and 201 throws, which bounds the recursion
        // below.
        if (depth > DEPTH_MAX) throw ContentError(element.place, "elements are nested too deeply");

        for (const auto& attribute : node.attributes()) {
            const auto place = place_of(attribute.name());
            if (element.find(attribute.name())) {
                throw ContentError(place, fmt::format("'{}' is given twice", attribute.name()));
            }
            element.attributes.push_back({attribute.name(), attribute.value(), place});
        }
        for (const auto& child : node.children()) {
            if (child.type() == pugi::node_element) element.children.push_back(read_element(child, depth + 1));
        }
        return element;
    }

    std::string m_buffer;
    std::shared_ptr<const std::string> m_file;
    std::vector<std::ptrdiff_t> m_line_ends;
};

}  // namespace

std::string SourcePlace::to_string() const {
    return file ? fmt::format("{}:{}", *file, line) : "(code)";
}

ContentError::ContentError(const SourcePlace& place, std::string_view message)
    : Error(fmt::format("{}: {}", place.to_string(), message)) {}

Markup Markup::parse(std::string_view text, std::string file_name) {
    return MarkupReader(text, std::move(file_name)).read();
}

const Markup::Attribute* Markup::find(std::string_view attribute) const {
    const auto found = std::ranges::find(attributes, attribute, &Attribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

std::string_view Markup::value_of(std::string_view attribute) const {
    const auto* found = find(attribute);
    return found ? std::string_view(found->value) : "";
}

const Markup::Attribute& Markup::require(std::string_view attribute) const {
    const auto* found = find(attribute);
    if (!found) throw ContentError(place, fmt::format("<{}> needs '{}'", tag, attribute));
    return *found;
}

void Markup::set(Attribute attribute) {
    // A replacement keeps the old position in the list but takes the new place. Adding may move
    // the others, so pointers from find do not survive it.
    const auto found = std::ranges::find(attributes, attribute.name, &Attribute::name);
    if (found == attributes.end()) {
        attributes.push_back(std::move(attribute));
    } else {
        *found = std::move(attribute);
    }
}

}  // namespace Engine
