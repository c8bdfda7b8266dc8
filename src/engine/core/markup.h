#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/error.h"

namespace Engine {

/// A line of a content file.
struct SourcePlace {
    std::shared_ptr<const std::string> file;
    int line = 0;

    std::string to_string() const;
};

/// A fault in a content file. The message begins with its file and line.
class ContentError : public Error {
public:
    ContentError(const SourcePlace& place, std::string_view message);
};

/// An XML element that remembers where it was written.
struct Markup {
    struct Attribute {
        std::string name;
        std::string value;
        SourcePlace place;
    };

    /// The document's root element. Throws `ContentError`.
    static Markup parse(std::string_view text, std::string file_name);

    const Attribute* find(std::string_view attribute) const;

    /// Empty when the attribute is absent.
    std::string_view value_of(std::string_view attribute) const;

    /// Throws `ContentError` when the attribute is absent.
    const Attribute& require(std::string_view attribute) const;

    /// Adds the attribute, or replaces the one of its name.
    void set(Attribute attribute);

    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<Markup> children;
    std::string text;
    SourcePlace place;
};

}  // namespace Engine
