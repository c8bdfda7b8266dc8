/*
 * Keeps the scene's tree: who owns whom, which objects are active, and how they are destroyed. An
 * object is owned by the sibling list it stands in, its parent's children or the roots, while
 * `m_parent` is a plain pointer back. Changes of activity set the flags of the whole subtree
 * before hooks run. Destruction deactivates the tree, tears its components down, takes the object
 * out of its list and then dismantles it, while the memory passes to `Scene` until the frame ends.
 * Hooks can change the tree under a running method, so lists are copied and conditions tested
 * again.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/scene/scene.h"

namespace Engine {

SceneObject::List& SceneObject::roots() {
    static List s_roots;
    return s_roots;
}

Ref<SceneObject> SceneObject::create(std::string name, Ref<SceneObject> parent, bool is_active) {
    const auto object = std::make_shared<SceneObject>();
    object->m_name = std::move(name);
    object->m_parent = parent.get();
    if (parent) object->m_layer = parent->m_layer;
    // siblings() chooses the list by `m_parent`, so the parent has to be set before this.
    object->siblings().push_back(object);
    // A new object starts inactive, so true switches it on here and false does nothing. It already
    // stands in its list, since activity depends on the parent.
    object->set_active(is_active);
    return object;
}

std::string SceneObject::Path() const {
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

void SceneObject::set_layer_recursively(int layer) {
    set_layer(layer);
    for (const auto& child : m_children) child->set_layer_recursively(layer);
}

void SceneObject::set_active(bool is_active) {
    if (m_is_active_self == is_active) return;
    m_is_active_self = is_active;
    refresh_activity();
}

void SceneObject::refresh_activity() {
    // Plain pointers are safe here: what a hook destroys stays in memory until the frame ends.
    std::vector<Component*> affected;
    // Marking is finished before the first sync(), so a hook that looks at another object of the
    // tree finds its new state.
    mark_activity(affected);
    for (Component* component : affected) component->sync();
}

void SceneObject::mark_activity(std::vector<Component*>& affected) {
    // An object switched on under an inactive parent gives false. The parent's flag is already up
    // to date, because the recursion goes from parents to children.
    const bool is_active = m_is_active_self && !m_is_dying && (!m_parent || m_parent->m_is_active_in_hierarchy);
    // If the result is unchanged here, it is unchanged below too, so the subtree is skipped and
    // its components get no needless sync().
    if (is_active == m_is_active_in_hierarchy) return;
    m_is_active_in_hierarchy = is_active;
    for (const auto& component : m_components) affected.push_back(component.get());
    for (const auto& child : m_children) child->mark_activity(affected);
}

std::vector<Component*> SceneObject::components_of_tree() {
    std::vector<Component*> components;
    walk([&](const SceneObject& object) {
        for (const auto& component : object.m_components) components.push_back(component.get());
        return true;
    });
    return components;
}

void SceneObject::destroy() {
    Scene::at_frame_end({this, &SceneObject::destroy_now});
}

void SceneObject::destroy_now() {
    // Ends a second call, such as from two destroy() requests in one frame or from a hook that
    // destroys its own object.
    if (std::exchange(m_is_dying, true)) return;
    // With `m_is_dying` set, mark_activity() gives false for this object and thus for the tree
    // below, so the components are synced as inactive before they are torn down.
    refresh_activity();
    for (Component* component : components_of_tree()) {
        // A hook may have moved an object out of the tree, to save it.
        if (component->Owner().is_inside(*this)) component->tear_down();
    }
    // A hook may have destroyed an ancestor, and this object with it.
    if (IsDestroyed()) return;
    // Must come before bury(), which clears the `m_parent` that leave_siblings() needs. `Scene`
    // now owns the object, which keeps `this` alive through the next line.
    Scene::free_at_frame_end(leave_siblings());
    bury();
}

/// Takes the tree apart. What is left of each object stays valid for whoever is still inside one of its components.
void SceneObject::bury() {
    m_is_dying = true;
    m_parent = nullptr;
    cut_lifeline();
    for (auto& component : std::exchange(m_components, {})) {
        component->m_is_dying = true;
        component->cut_lifeline();
        component->m_dead_owner = shared_from_this();
        Scene::free_at_frame_end(std::move(component));
    }
    for (auto& child : std::exchange(m_children, {})) {
        // Buried while `child` still owns it, because bury() calls shared_from_this(), which needs
        // a living owner.
        child->bury();
        Scene::free_at_frame_end(std::move(child));
    }
}

std::shared_ptr<SceneObject> SceneObject::leave_siblings() {
    List& list = siblings();
    const auto place = list.begin() + SiblingIndex();
    // The place is looked up before the move, as the search compares pointers and the move leaves
    // null behind. The result owns the object: a caller that drops it may free the object.
    auto self = std::move(*place);
    list.erase(place);
    return self;
}

void SceneObject::set_parent(Ref<SceneObject> parent, bool keep_world_placement) {
    if (m_is_dying || parent == m_parent) return;
    // A loop of parents would make the recursive walks endless. is_inside() is true for the object
    // itself, so that case is refused too.
    if (parent && parent->is_inside(*this)) throw ArgumentError(fmt::format("'{}' cannot be its own child", Path()));

    // Read before the parent changes, since all three are worked out through `m_parent`.
    const Vec3 position = Position();
    const Quaternion rotation = Rotation();
    const Vec3 scale = WorldScale();

    // Leaves the old parent's list; after the assignment siblings() means the new parent's.
    auto self = leave_siblings();
    m_parent = parent.get();
    siblings().push_back(std::move(self));
    // Needed even if no local value changes, because the setters below mark the object only when
    // their value differs.
    mark_moved();

    if (keep_world_placement) {
        set_position(position);
        set_rotation(rotation);
        const Vec3 inherited = m_parent ? m_parent->WorldScale() : Vec3(1);
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 6 under a parent scaled to 2 becomes a local 3. An axis with a zero
            // on either side keeps its local scale, which avoids a division by zero and the loss
            // of a scale that the old parent had hidden.
            if (inherited[axis] != 0 && scale[axis] != 0) m_scale[axis] = scale[axis] / inherited[axis];
        }
        mark_moved();
    }
    notify_hierarchy_changed();
    refresh_activity();
}

void SceneObject::notify_hierarchy_changed() {
    for (Component* component : components_of_tree()) run_guarded([&] { component->on_hierarchy_changed(); });
}

void SceneObject::move_active_children_to(const Ref<SceneObject>& parent) {
    // Children() gives a copy; set_parent() takes the child out of `m_children` and would upset a
    // direct walk.
    for (const auto& child : Children())
        if (child->IsActiveSelf()) child->set_parent(parent, false);
}

int SceneObject::SiblingIndex() const {
    const List& list = siblings();
    return static_cast<int>(std::ranges::find(list, this, &std::shared_ptr<SceneObject>::get) - list.begin());
}

void SceneObject::set_sibling_index(int index) {
    if (m_is_dying) return;
    auto self = leave_siblings();
    List& list = siblings();
    // The index counts the others only. Of three siblings two are left in the list, so 5 is
    // clamped to 2, the end, and -1 to 0.
    list.insert(list.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(list)), std::move(self));
    notify_hierarchy_changed();
}

Ref<SceneObject> SceneObject::find_child(std::string_view path) const {
    const auto slash = path.find('/');
    for (const auto& child : m_children) {
        if (child->m_name != path.substr(0, slash)) continue;
        if (slash == path.npos) return child;
        // Names may repeat: for "a/b", a first "a" without a "b" does not end the search, and the
        // next "a" is tried.
        if (const auto found = child->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool SceneObject::is_inside(const SceneObject& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->is_inside(ancestor));
}

Ref<Component> SceneObject::add_component(const Type& type) {
    if (m_is_dying) throw NullError(fmt::format("{} cannot be added to the destroyed '{}'", type.Name(), m_name));
    const auto component = type.create<Component>();
    if (!component) throw ArgumentError(fmt::format("{} is abstract, or not described as a component", type.Name()));

    component->m_owner = this;
    m_components.push_back(component);
    // Owner and list are set first, because sync() may run hooks that use them.
    component->sync();
    return component;
}

void SceneObject::remove(Component& component) {
    component.m_dead_owner = shared_from_this();
    // `Scene` shares ownership before the list lets go. Otherwise the erase could free a component
    // that is still running one of its own methods.
    Scene::free_at_frame_end(component.shared_from_this());
    std::erase_if(m_components, [&](const auto& other) { return other.get() == &component; });
}

bool SceneObject::send_message(std::string_view method, std::string_view argument) {
    bool was_received = false;
    for (const auto& component : get_components<Component>()) {
        // Tested for each receiver, because the one before may have destroyed this component or
        // deactivated the object.
        if (!component || !m_is_active_in_hierarchy) continue;
        const auto receiver = Instance::of(*component);
        const Method* found = receiver.type->find_method(method);
        if (!found) continue;

        was_received = true;
        run_guarded([&] {
            BindContext context;
            // Read anew for each receiver, as two classes may give the same method name different
            // argument types. A failure to read it stays within the guard, and the message still
            // counts as received.
            found->call(receiver, found->read_argument({argument, nullptr, {}, context}).get());
        });
    }
    return was_received;
}

void SceneObject::broadcast_message(std::string_view method, std::string_view argument) {
    if (!m_is_active_in_hierarchy) return;
    send_message(method, argument);
    for (const auto& child : Children()) {
        if (child) child->broadcast_message(method, argument);
    }
}

}  // namespace Engine
