/*
 * Draws the scene as each camera sees it. Enabled cameras sit in s_cameras; draw_all() first lets
 * those with a target record into their textures, then draws the others from back to front. For
 * one camera, draw() goes over the nodes of DrawOrder twice: once to hand clip, tint and greyness
 * down from parent to child, and once in sorted order to draw. Both rely on the layers having been
 * refreshed beforehand.
 */
#include "engine/render/camera.h"

#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/render/draw_order.h"
#include "engine/render/drawable.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

// Drawables count y downwards and the scene counts it upwards. As the rightmost factor in
// placement_of(), this flip acts first on a drawable's points.
constexpr Placement TURN_DOWN{{1, 0}, {0, -1}, {0, 0}};
// A drawable whose inherited alpha is below this is skipped; 0.002 of 255 is about half a level.
constexpr float LEAST_ALPHA = 0.002f;

std::vector<Ref<Camera>> s_cameras;

// Keeps the x and y of the two axes and of the translation, and drops depth.
Placement flat(const Matrix& matrix) {
    return {Vec2(matrix[0]), Vec2(matrix[1]), Vec2(matrix[3])};
}

}  // namespace

void LayerMask::read_field(const FieldInput& input) {
    // A mask starts out with each bit set, so it is emptied before the named layers are added.
    bits = 0;
    for (const FieldInput& name : input.items()) {
        const int layer = Layers::find(name.text);
        if (layer < 0) input.fail(fmt::format("there is no layer '{}'", name.text));
        bits |= 1u << layer;
    }
}

void Camera::describe(TypeInfo<Camera>& type) {
    type.base<Component>()
        .field("depth", &Camera::m_depth)
        .field("size", &Camera::m_size)
        .field("layers", &Camera::m_layers)
        .field("background", &Camera::m_background)
        .field("main", &Camera::m_is_main)
        .property("target_size", &Camera::TargetSize, &Camera::set_target_size);
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras = s_cameras;
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return static_cast<bool>(camera->m_target); });
    // Cameras of equal depth stay in the order in which they were enabled, as the sort is stable.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->m_depth; });
    return cameras;
}

Ref<Camera> Camera::Main() {
    const auto cameras = All();
    for (const auto& camera : cameras) {
        if (camera->m_is_main) return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

Ref<Camera> Camera::seeing(const SceneObject& object) {
    const int layer = DrawOrder::layer_of(object);
    Ref<Camera> foremost;
    for (const auto& camera : All()) {
        // The loop runs on to the end, since the list goes from back to front and the last match
        // is the foremost.
        if (camera->m_layers.has(layer)) foremost = camera;
    }
    return foremost;
}

void Camera::on_enable() {
    s_cameras.emplace_back(this);
}

void Camera::on_disable() {
    std::erase(s_cameras, this);
}

Ref<RenderTexture> Camera::TargetTexture() const {
    return m_target;
}

void Camera::set_target_texture(Ref<RenderTexture> target) {
    m_target = target;
}

void Camera::set_target_size(Vec2 size) {
    m_target_size = size;
    // m_own_target owns the texture that m_target refers to. A size with a side of 0 or less drops
    // both, and the camera draws to the screen again.
    m_own_target = size.x > 0 && size.y > 0 ? std::make_shared<RenderTexture>(size) : nullptr;
    m_target = m_own_target;
}

Vec3 Camera::world_to_screen(Vec3 world) const {
    const Vec3 seen = world - Owner().Position();
    // On a screen 1920 by 1080 with m_size 5, a unit is 540 / 5 = 108 pixels, so a point 2 units
    // right of the camera lands at x = 960 + 216 = 1176. The z is the distance from the camera,
    // which screen_to_world() adds back.
    return {Screen::Size() / 2.0f + Vec2(seen) * (Screen::Size().y / 2 / m_size), seen.z};
}

Vec3 Camera::screen_to_world(Vec3 screen) const {
    return Owner().Position() +
           Vec3((Vec2(screen) - Screen::Size() / 2.0f) * (2 * m_size / Screen::Size().y), screen.z);
}

Vec3 Camera::world_to_viewport(Vec3 world) const {
    // The z is divided by 1, so depth passes through unchanged.
    return world_to_screen(world) / Vec3(Screen::Size(), 1);
}

Vec3 Camera::viewport_to_world(Vec3 viewport) const {
    return screen_to_world(viewport * Vec3(Screen::Size(), 1));
}

void Camera::draw_all(Canvas& canvas) {
    // Targets come first, so that a screen camera showing one of these textures gets this frame's
    // contents.
    for (const auto& camera : s_cameras) camera->render();
    // render() returns before its own refresh for a camera without a target, so the screen cameras
    // need this one.
    DrawOrder::refresh_layers();
    for (const auto& camera : All()) camera->draw(canvas);
}

void Camera::render() {
    if (!m_target) return;
    DrawOrder::refresh_layers();
    const auto recording = std::make_shared<Recording>(m_target->Size());
    Canvas canvas(*recording);
    draw(canvas);
    m_target->set_contents(recording);
}

Placement Camera::placement_of(const SceneObject& object, const Placement& view) const {
    // With a target, places are taken relative to the camera's parent; otherwise they are world
    // places.
    return view * (m_target ? placement_within(object, Owner().Parent().get()) : flat(object.LocalToWorld())) *
           TURN_DOWN;
}

void Camera::draw(Canvas& canvas) const {
    if (m_background) canvas.clear(*m_background);
    const float zoom = m_target ? 1 : canvas.Size().y / 2 / m_size;
    const Vec2 eye(m_target ? Owner().LocalPosition() : Owner().Position());
    // Puts the eye at the middle of the canvas. With a canvas 1920 by 1080, zoom 108 and the eye
    // at (2, 1), the origin is (744, 648), and the eye itself maps to (960, 540).
    const Placement view{{zoom, 0}, {0, -zoom}, canvas.Size() / 2.0f - eye * Vec2(zoom, -zoom)};
    const SceneObject* stage = m_target ? Owner().Parent().get() : nullptr;

    // What a node is drawn with, and the clip for those below it.
    struct Seen {
        CanvasState state;
        Rect inner_clip;
        bool is_seen = false;
    };
    const Canvas::Scope scope(canvas);
    const Seen outermost{canvas.State(), canvas.State().clip};
    const auto& nodes = DrawOrder::Nodes();
    std::vector<Seen> all(nodes.size());
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const auto& [drawable, parent, layer, own_layer] = nodes[index];
        if (!m_layers.has(layer) || (stage && !drawable->Owner().is_inside(*stage))) continue;
        // Nodes must list a parent before its children, as its entry is read here. A parent that
        // this camera skips passes nothing on, and the child starts from the outermost state.
        const Seen& above = parent >= 0 && all[parent].is_seen ? all[parent] : outermost;
        const Inheritance inherited = drawable->Inherited();

        CanvasState& state = canvas.State();
        state = {
            .clip = above.inner_clip, .tint = above.state.tint, .is_grey = above.state.is_grey || inherited.is_grey};
        state.tint.a *= inherited.alpha;
        if (state.tint.a >= LEAST_ALPHA) state.placement = placement_of(drawable->Owner(), view);
        // Saved before the node's own clip is applied: that clip binds the nodes below it, not the
        // node itself.
        all[index].state = state;
        if (inherited.clip) canvas.clip_to(Drawable::turned_down(*inherited.clip));
        all[index].inner_clip = state.clip;
        all[index].is_seen = true;
    }

    for (const int index : DrawOrder::Sorted()) {
        if (!all[index].is_seen || all[index].state.tint.a < LEAST_ALPHA) continue;
        Drawable& drawable = *nodes[index].drawable;
        // Each drawable starts from its saved state, so changes left behind by the one before do
        // not carry over.
        canvas.State() = all[index].state;
        canvas.State().is_scaling = drawable.m_scale_watch.is_changing(canvas.State().placement.Scale());
        run_guarded([&] { drawable.draw(canvas); });
    }
}

}  // namespace Engine
