/*
 * Fades an object out while a hint or a tutorial's arrow covers it, and back in once that guidance
 * is gone. on_late_update drives this with one remembered pointer: while it is null the object
 * looks for something that covers it, and while it is set the object only waits for that guidance
 * to end.
 */
#include "ui/hints/gives_way_to_arrows.h"

#include <optional>

#include <glm/common.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_widget.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "ui/hints/widget_hint.h"

namespace Trel {

namespace {

/// How long it takes to fade out of the way and back, in seconds.
constexpr float FADE = 0.15f;

Engine::Rect bounds(Engine::SceneObject& object) {
    std::optional<Engine::Rect> drawn;
    for (const auto& widget : object.get_components_in_children<Engine::KitWidget>()) {
        const Engine::Rect rect = widget->ScreenRect();
        // Disabled or empty widgets would stretch the area over places where nothing is drawn.
        if (!widget->IsEnabled() || rect.width <= 0 || rect.height <= 0) continue;
        // Grows to enclose both: (0, 0)-(10, 10) and (20, 5)-(30, 8) give (0, 0)-(30, 10).
        drawn = drawn ? Engine::Rect::between(glm::min(drawn->Min(), rect.Min()), glm::max(drawn->Max(), rect.Max()))
                      : rect;
    }
    return drawn.value_or(Engine::Rect{});
}

/// Whether `object` is `other` or lies in it.
bool lies_in(const Engine::SceneObject* object, const Engine::SceneObject* other) {
    for (; object && other; object = object->Parent().get())
        if (object == other) return true;
    return false;
}

}  // namespace

void GivesWayToArrows::describe(Engine::TypeInfo<GivesWayToArrows>& type) {
    type.base<Engine::Component>();
}

std::vector<Engine::Rect> GivesWayToArrows::lesson_arrows() {
    std::vector<Engine::Rect> arrows;
    const auto tutorial = TutorialManager::CurrentTutorial();
    if (!tutorial || !tutorial->Owner().IsActiveInHierarchy()) return arrows;
    // A lesson's arrow is the object "Arrow" beside the ring of each thing that it points at.
    for (const auto& widget : tutorial->Owner().get_components_in_children<Engine::KitWidget>()) {
        // The drawn widget sits two levels below the arrow: Arrow, then Bob, then the widget.
        // Renaming either object in a tutorial would keep its arrows from being found.
        const auto bob = widget->Owner().Parent();
        const auto arrow = bob ? bob->Parent() : nullptr;
        if (!arrow || arrow->Name() != "Arrow" || bob->Name() != "Bob") continue;
        const Engine::Rect rect = widget->ScreenRect();
        if (widget->IsEnabled() && rect.width > 0 && rect.height > 0) arrows.push_back(rect);
    }
    return arrows;
}

void GivesWayToArrows::on_create() {
    // Read before any fade, so that give_way can return to the object's own alpha, which need not
    // be 1.
    if (const auto widget = Owner().get_component<Engine::KitWidget>()) m_alpha = widget->Alpha();
}

void GivesWayToArrows::on_disable() {
    // Restores the alpha without a fade, so the object is not still hidden when it is enabled
    // again.
    if (m_giving_way_to) give_way(nullptr, 0);
}

Engine::Rect GivesWayToArrows::ScreenRect() const {
    return bounds(Owner());
}

// The result serves only as an identity to compare later and is not dereferenced.
const void* GivesWayToArrows::is_covered_by() const {
    const Engine::Rect shown = ScreenRect();
    if (shown.width <= 0 || shown.height <= 0) return nullptr;
    if (const auto& hint = WidgetHint::Shown()) {
        const auto& anchor = hint->Anchor();
        // Guidance about this object, a part of it or something around it must not hide what it
        // points at.
        const bool is_pointed_at = lies_in(anchor.get(), &Owner()) || lies_in(&Owner(), anchor.get());
        if (!is_pointed_at && hint->ScreenRect().overlaps(shown)) return hint.get();
    }
    const auto tutorial = TutorialManager::CurrentTutorial();
    if (!tutorial || tutorial->points_at(Owner()) || lies_in(&Owner(), &tutorial->Owner())) return nullptr;
    for (const Engine::Rect& arrow : lesson_arrows())
        if (arrow.overlaps(shown)) return tutorial.get();
    return nullptr;
}

// Overlap is not tested again: otherwise an arrow that moves on and off the object would make it
// fade in and out repeatedly.
bool GivesWayToArrows::is_still_shown(const void* guidance) const {
    if (guidance == WidgetHint::Shown().get()) return true;
    const auto tutorial = TutorialManager::CurrentTutorial();
    return guidance == tutorial.get() && !lesson_arrows().empty();
}

void GivesWayToArrows::on_late_update() {
    if (!Owner().IsActiveInHierarchy()) return;
    if (m_giving_way_to) {
        if (!is_still_shown(m_giving_way_to)) give_way(nullptr, FADE);
        return;
    }
    if (const void* guidance = is_covered_by()) give_way(guidance, FADE);
}

void GivesWayToArrows::give_way(const void* guidance, float seconds) {
    // Stored at once, before the fade has finished, so the next update does not start the same
    // fade again.
    m_giving_way_to = guidance;
    Engine::tween_to<Engine::TweenAlpha>(Owner(), seconds, guidance ? 0.0f : m_alpha);
}

}  // namespace Trel
