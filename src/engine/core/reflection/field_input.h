#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/markup.h"
#include "engine/core/object.h"

namespace Engine {

class BindContext;

/// What a content file says about one field: an attribute's text, or a whole element.
struct FieldInput {
    static FieldInput of(const Markup::Attribute& attribute, BindContext& context);
    static FieldInput of(const Markup& element, BindContext& context);

    FieldInput with_text(std::string_view other) const { return {other, nullptr, place, context}; }

    /// An element's children, or else the entries of the text between commas (between semicolons, when it has one).
    std::vector<FieldInput> items() const;

    [[noreturn]] void fail(std::string_view message) const;

    std::string_view text;
    const Markup* element;
    const SourcePlace& place;
    BindContext& context;
};

/// What fields can refer to while they are read. This base knows no objects and no colours.
class BindContext {
public:
    /// Is offered candidates in turn, and answers true for the one that it takes.
    using Taker = std::function<bool(Object&)>;

    virtual ~BindContext() = default;

    /// Finds the scene object or component at the path `input.text`, once the whole tree stands.
    /// `wanted` names what is sought, for the error.
    virtual void link(const FieldInput& input, std::string wanted, Taker take);

    /// How many links have been asked for.
    virtual int LinkCount() const { return 0; }

    /// Runs `step` after the links asked for so far have been made.
    virtual void after_links(std::function<void()> step) { step(); }

    virtual std::optional<Color> find_color(std::string_view name) const;
};

/// Maps an object of a tree to its twin in a clone of that tree, and any other object to itself.
using Relink = std::function<Object*(Object*)>;

}  // namespace Engine
