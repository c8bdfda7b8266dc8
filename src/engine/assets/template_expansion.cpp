/*
 * Expands template markup by recursion, on copies, so that a source can be used again with other
 * parameters. `Expansion::expand` first fills in parameters across the whole tree, so nested uses
 * receive resolved values, and then replaces the uses among an object's children. Each `Use`
 * yields its template's root with the attributes, changes and contents of the use laid on top, so
 * the outer level overrides the inner. Unfilled slots last until the end, because an outer use may
 * still fill them.
 */
#include "engine/assets/template_expansion.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

// Loading a template only parses it, so the cycle check in `Resources` does not see a template
// that uses itself; this limit does. Nesting 24 deep still works and the 25th level throws, even
// without a cycle.
constexpr int USE_DEPTH_MAX = 24;
constexpr std::array OBJECT_ATTRIBUTES = {"name", "position", "rotation", "scale", "active", "layer"};

bool is_object_attribute(std::string_view name) {
    return std::ranges::find(OBJECT_ATTRIBUTES, name) != OBJECT_ATTRIBUTES.end();
}

bool is_name_character(char c) {
    return is_ascii_letter(c) || is_ascii_digit(c) || c == '_';
}

/// Replaces "$name" and "${name}"; "$$" is a dollar sign. `place` moves to where the last value was given.
std::string substitute(std::string_view text, const Markup& params, SourcePlace& place) {
    // With `name` set to "Ok", the text "${name}!" gives "Ok!". Values go straight to `result` and
    // are not scanned again, so a "$" inside one stays as it is.
    std::string result;
    const SourcePlace written = place;
    for (auto dollar = text.find('$'); dollar != text.npos; dollar = text.find('$')) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar + 1);
        if (text.starts_with('$')) {
            result += '$';
            text.remove_prefix(1);
            continue;
        }
        const std::size_t brace = text.starts_with('{') ? 1 : 0;
        const std::string_view name(text.begin() + brace,
                                    std::find_if_not(text.begin() + brace, text.end(), is_name_character));
        const auto* param = params.find(name);
        if (!param) throw ContentError(written, fmt::format("there is no parameter '{}'", name));
        result += param->value;
        place = param->place;
        // "$name" drops 4 characters here and "${name}" 4 + 2, as the dollar sign is already gone;
        // `min` stops at the end of the text.
        text.remove_prefix(std::min(name.size() + 2 * brace, text.size()));
    }
    return result += text;
}

void substitute(Markup& element, const Markup& params) {
    std::vector<Markup::Attribute> kept;
    for (auto& [name, written, place] : element.attributes) {
        auto value = substitute(written, params, place);
        // An empty parameter leaves the field as it is.
        if (!value.empty() || written.empty()) kept.push_back({name, std::move(value), place});
    }
    element.attributes = std::move(kept);
    element.text = substitute(element.text, params, element.place);
    for (Markup& child : element.children) substitute(child, params);
}

/// The template's root with its parameters filled in from `use`, or from their defaults.
Markup apply_params(Markup root, const Markup& use) {
    Markup params;
    // The attributes of `Params` are the declared names, and their values the defaults. The
    // element is taken out of the tree so that it is not built as a component.
    if (const auto declared = std::ranges::find(root.children, "Params", &Markup::tag);
        declared != root.children.end()) {
        params = std::move(*declared);
        root.children.erase(declared);
    }
    for (const auto& attribute : use.attributes) {
        // A value from the use replaces the default. Object attributes that are no parameters pass
        // through, and `expand_use` sets them on the root later.
        if (params.find(attribute.name)) {
            params.set(attribute);
        } else if (attribute.name != "template" && !is_object_attribute(attribute.name)) {
            throw ContentError(attribute.place,
                               fmt::format("{} has no parameter '{}'", use.value_of("template"), attribute.name));
        }
    }
    substitute(root, params);
    return root;
}

/// By the end of its path, nearest first.
Markup* find_object(Markup& top, std::string_view path) {
    // For "Panel/Title", a child "Panel" is searched for "Title" at any depth, so a path may skip
    // levels. Direct children are tried before the search moves down, branch by branch in the
    // order written.
    const auto slash = path.find('/');
    for (Markup& child : top.children) {
        if (child.tag != "Object" || child.value_of("name") != path.substr(0, slash)) continue;
        if (Markup* found = slash == path.npos ? &child : find_object(child, path.substr(slash + 1))) return found;
    }
    for (Markup& child : top.children) {
        if (Markup* found = child.tag == "Object" ? find_object(child, path) : nullptr) return found;
    }
    return nullptr;
}

/// Puts `objects` in the place of the first slot.
bool fill_slot(Markup& element, std::vector<Markup>& objects) {
    // The slot is removed even when `objects` is empty. The search stops at the first slot found,
    // so further ones stay open for an outer use.
    const auto slot = std::ranges::find(element.children, "Slot", &Markup::tag);
    if (slot != element.children.end()) {
        const auto after = element.children.erase(slot);
        element.children.insert(after, std::make_move_iterator(objects.begin()),
                                std::make_move_iterator(objects.end()));
        return true;
    }
    return std::ranges::any_of(element.children, [&](Markup& child) { return fill_slot(child, objects); });
}

void remove_slots(Markup& element) {
    std::erase_if(element.children, [](const Markup& child) { return child.tag == "Slot"; });
    for (Markup& child : element.children) remove_slots(child);
}

// Matches by class and, if given, `id`; without an `id` the first component of that class is
// taken. Attributes overwrite, `as` swaps the class, and children are appended. With no match the
// component is added.
void merge_component(Markup& object, Markup component) {
    const auto existing = std::ranges::find_if(object.children, [&](const Markup& child) {
        return child.tag == component.tag &&
               (!component.find("id") || child.value_of("id") == component.value_of("id"));
    });
    if (existing == object.children.end()) return object.children.push_back(std::move(component));

    for (auto& attribute : component.attributes) {
        if (attribute.name == "as") {
            existing->tag = attribute.value;
        } else {
            existing->set(std::move(attribute));
        }
    }
    std::ranges::move(component.children, std::back_inserter(existing->children));
}

class Expansion {
public:
    Markup expand(const Markup& source, const Markup& use) {
        if (source.tag != "Object" && source.tag != "Use" && source.tag != "Scene") {
            throw ContentError(source.place, "a template begins with <Object>, <Use> or <Scene>");
        }
        Markup root = apply_params(source, use);
        if (root.tag == "Use") return expand_use(std::move(root));
        root.tag = "Object";
        expand_children(root);
        return root;
    }

private:
    void expand_children(Markup& object) {
        // The list is emptied and refilled in order, so what a `Use` expands to lands where the
        // `Use` stood.
        for (Markup& child : std::exchange(object.children, {})) {
            if (child.tag == "Object") expand_children(child);
            if (child.tag != "Use") {
                object.children.push_back(std::move(child));
            } else if (child.find("name")) {
                object.children.push_back(expand_use(std::move(child)));
            } else {
                merge_use(object, std::move(child));
            }
        }
    }

    /// A `Use` without a name adds the template's components and children to the object that it stands in.
    void merge_use(Markup& object, Markup use) {
        // Only the children of the used root are kept, so an attribute such as `position` would
        // have no object to go to.
        for (const auto& attribute : use.attributes) {
            if (is_object_attribute(attribute.name)) {
                throw ContentError(attribute.place, fmt::format("'{}' needs a <Use> with a name", attribute.name));
            }
        }
        Markup used = expand_use(std::move(use));
        std::ranges::move(used.children, std::back_inserter(object.children));
    }

    Markup expand_use(Markup use) {
        const auto& path = use.require("template");
        const auto used = Resources::load_or_throw(Template::KIND, path.value).as<Template>();
        if (!used) throw ContentError(path.place, fmt::format("there is no template '{}'", path.value));
        if (++m_depth > USE_DEPTH_MAX) throw ContentError(path.place, fmt::format("{} uses itself", path.value));
        // Starts from the source rather than the used template's cached expansion, because
        // parameters differ from use to use.
        Markup object = expand(used->Source(), use);
        --m_depth;

        // The template's own name is dropped so that the use names the object. A root `Use`
        // without a name leaves it with the name that `instantiate_inactive` gave it.
        std::erase_if(object.attributes, [](const auto& attribute) { return attribute.name == "name"; });
        for (const auto& attribute : use.attributes) {
            if (is_object_attribute(attribute.name)) object.set(attribute);
        }
        add_contents(object, std::move(use));
        return object;
    }

    void add_contents(Markup& object, Markup use) {
        expand_children(use);
        std::vector<Markup> objects;
        // The use's own objects are held back during this loop, so the path of a `Change` finds
        // objects of the template and not those added beside it.
        for (Markup& child : use.children) {
            if (child.tag == "Change") {
                apply_change(object, std::move(child));
            } else {
                (child.tag == "Object" || child.tag == "Slot" ? objects : object.children).push_back(std::move(child));
            }
        }
        // A `Slot` among the contents moves into the template's slot and so stays open for the
        // next outer use. Without a slot to fill, the objects go to the end of the root.
        if (!fill_slot(object, objects)) std::ranges::move(objects, std::back_inserter(object.children));
    }

    void apply_change(Markup& root, Markup change) {
        const auto* path = change.find("path");
        // A change without a `path` applies to the root, and overrides what the attributes of the
        // use have set.
        Markup* object = path ? find_object(root, path->value) : &root;
        if (!object) throw ContentError(path->place, fmt::format("the template has no object '{}'", path->value));

        for (const auto& attribute : change.attributes) {
            if (attribute.name != "path") object->set(attribute);
        }
        expand_children(change);
        for (Markup& child : change.children) {
            // An object is added even beside one of the same name; anything else is merged into a
            // matching component.
            if (child.tag == "Object") {
                object->children.push_back(std::move(child));
            } else {
                merge_component(*object, std::move(child));
            }
        }
    }

    int m_depth = 0;
};

}  // namespace

Markup expand_template(const Markup& source) {
    Markup root = Expansion().expand(source, {});
    // Done only here, when no outer use is left to fill them.
    remove_slots(root);
    return root;
}

}  // namespace Engine
