/*
 * Turns a template's markup into scene objects. `Expanded` first resolves the template constructs,
 * and `build` then walks the result, setting attributes, adding components and recursing into
 * child objects. This happens on an inactive root that has no parent yet; attaching and activating
 * come last, so a failure is undone by destroying that one root. Scenes are opened by the same
 * path.
 */
#include "engine/assets/template.h"

#include "engine/assets/binder.h"
#include "engine/assets/content_files.h"
#include "engine/assets/template_expansion.h"
#include "engine/core/reflection/field_reader.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

std::shared_ptr<Asset> make_template(const std::string& file) {
    return std::make_shared<Template>(ContentFiles::read_markup(file));
}

template <class T>
T read(const FieldInput& input, T value = T()) {
    read_value(value, input);
    return value;
}

bool is_one_number(const FieldInput& input) {
    return input.items().size() == 1;
}

int read_layer(const FieldInput& input) {
    const int layer = Layers::find(input.text);
    if (layer < 0) input.fail(fmt::format("there is no layer '{}'", input.text));
    return layer;
}

// `active` is parsed for the root as well, though not applied there, so a malformed value still
// fails; `instantiate` sets the root's state from `IsActive`.
void set_object_attribute(SceneObject& object, std::string_view name, const FieldInput& input) {
    if (name == "name") {
        object.set_name(std::string(input.text));
    } else if (name == "position") {
        object.set_local_position(read(input, Vec3(0)));
    } else if (name == "rotation") {
        object.set_local_euler_angles(read_rotation(input));
    } else if (name == "scale") {
        object.set_local_scale(read_scale(input));
    } else if (name == "layer") {
        object.set_layer(read_layer(input));
    } else if (name == "active") {
        // The root stays inactive while the tree is built.
        if (const bool is_active = read<bool>(input); object.Parent()) object.set_active(is_active);
    } else {
        input.fail(fmt::format("an object has no attribute '{}'", name));
    }
}

void add_component(SceneObject& object, const Markup& element, Binder& binder) {
    const Type* type = Types::find(element.tag);
    if (!type || type->IsAbstract() || !type->is_a(Types::of<Component>())) {
        throw ContentError(element.place, fmt::format("'{}' is no class of component", element.tag));
    }
    const auto component = object.add_component(*type);
    if (const auto* id = element.find("id")) binder.set_id(*component, id->value);
    binder.set_origin(&object);
    Instance::of(*component).read(element, binder, "id");
}

void build(SceneObject& object, const Markup& element, Binder& binder) {
    for (const auto& attribute : element.attributes) {
        set_object_attribute(object, attribute.name, FieldInput::of(attribute, binder));
    }
    for (const Markup& child : element.children) {
        if (child.tag == "Object") {
            build(*SceneObject::create("Object", &object), child, binder);
        } else {
            add_component(object, child, binder);
        }
    }
}

}  // namespace

// The text "90" gives (0, 0, 90).
Vec3 read_rotation(const FieldInput& input) {
    return is_one_number(input) ? Vec3(0, 0, read<float>(input)) : read(input, Vec3(0));
}

// The text "2" gives (2, 2, 2).
Vec3 read_scale(const FieldInput& input) {
    return is_one_number(input) ? Vec3(read<float>(input)) : read(input, Vec3(1));
}

const AssetKind Template::KIND{".prefab", {{"views/", ".xml"}}, &make_template};

const Markup& Template::Expanded() const {
    // Kept only when the expansion succeeds, so faulty markup throws again on the next call.
    if (!m_expanded) m_expanded = expand_template(m_source);
    return *m_expanded;
}

bool Template::IsActive() const {
    // `value_or` evaluates its argument even when a value was set, so the template is expanded
    // either way and this can throw. Only the exact text "false" in the file means inactive.
    return m_is_active.value_or(Expanded().value_of("active") != "false");
}

Ref<SceneObject> Template::instantiate_inactive(Ref<SceneObject> parent) const {
    const Markup& element = Expanded();
    // Built apart from its parent, so that its paths cannot reach outside it.
    const auto root = SceneObject::create(Name(), nullptr, false);
    // Set before the build, so that a `layer` written on the template's root wins over the
    // parent's.
    if (parent) root->set_layer(parent->Layer());
    try {
        Binder binder;
        build(*root, element, binder);
        // Inside the `try`, so that a failure here destroys the root as well.
        binder.finish();
    } catch (...) {
        root->destroy_now();
        throw;
    }
    root->set_parent(parent, false);
    return root;
}

Ref<SceneObject> Template::instantiate(Ref<SceneObject> parent) const {
    const auto root = instantiate_inactive(parent);
    root->set_active(IsActive());
    return root;
}

void Template::open_as_scene() const {
    // Made before the current scene is touched, since this is the step that throws on faulty
    // content.
    const auto holder = instantiate_inactive();
    // The holder has to outlast `Scene::unload`, or the new tree would go with the old scene.
    holder->keep_across_scenes();
    Scene::unload();
    Scene::set_name(Name());
    for (const auto& root : holder->Children()) {
        if (root) root->set_parent(nullptr, false);
    }
    holder->destroy_now();
}

}  // namespace Engine
