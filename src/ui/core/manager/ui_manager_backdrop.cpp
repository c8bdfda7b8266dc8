/*
 * Keeps a list of backdrop requests, each a type plus whoever asked, and fades the dimming layer
 * in with the first and out after the last. A release only schedules the hide, and a new request
 * cancels it, so passing from one view to the next leaves the layer up. Depth and alpha come from
 * the definitions of the types still held.
 */
#include "engine/core/reflection/type_info.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_panel.h"
#include "game/guidance/tutorials/tutorial_base.h"
#include "ui/core/manager/ui_manager.h"

namespace Trel {

void BackdropDefinition::describe(Engine::TypeInfo<BackdropDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_backdrop_type", &BackdropDefinition::m_backdrop_type)
        .field("m_alpha", &BackdropDefinition::m_alpha)
        .field("m_depth", &BackdropDefinition::m_depth);
}

void UIManager::enable_backdrop(const Engine::Ref<Engine::Component>& requester, BackdropType type, bool is_instant) {
    // The pointer serves as a key for the later release. Asking needs an active view, while
    // releasing does not, so a view already switched off can still let go.
    if (requester && requester->IsActiveAndEnabled()) add_backdrop_request({type, requester.get()}, is_instant);
}

void UIManager::disable_backdrop(const Engine::Ref<Engine::Component>& requester, BackdropType type) {
    if (!requester) return;
    remove_backdrop_request({type, requester.get()}, static_cast<bool>(requester.as<TutorialBase>()));
}

bool UIManager::is_tutorial_class(const Engine::Type& type) {
    const Engine::Type& tutorial = Engine::Types::of<TutorialBase>();
    return type.is_a(tutorial) || tutorial.is_a(type);
}

void UIManager::add_backdrop_request(const BackdropRequest& request, bool is_instant) {
    if (request.type == BackdropType::Invalid || !s_backdrop_requests) return;
    // A repeated request is dropped, so one release undoes any number of them.
    if (std::ranges::count(*s_backdrop_requests, request) > 0) return;
    s_backdrop_requests->push_back(request);
    Data()->toggle_backdrop(true, request.type, is_instant);
}

void UIManager::remove_backdrop_request(const BackdropRequest& request, bool is_tutorial) {
    if (request.type == BackdropType::Invalid || !s_backdrop_requests) return;
    if (std::erase(*s_backdrop_requests, request) == 0) return;
    wait_to_disable_backdrop(is_tutorial, request.type);
}

void UIManager::wait_to_disable_backdrop(bool is_tutorial, BackdropType backdrop_type) {
    // An ordinary release leaves a pending hide alone, while a tutorial's replaces it: with a
    // first release at 0 s and a tutorial's at 0.05 s, the hide comes at about 0.55 s.
    if (!is_tutorial && s_wait_to_disable_backdrop) return;
    s_pending_backdrop_type = backdrop_type;
    // The delay keeps it from flickering between one view and the next.
    const auto hide = [] {
        Data()->toggle_backdrop(false, s_pending_backdrop_type, false);
        s_pending_backdrop_type = BackdropType::Invalid;
    };
    ui_wait_to_call(hide, s_wait_to_disable_backdrop, is_tutorial ? 0.5 : 0.1);
}

void UIManager::toggle_backdrop(bool visible, BackdropType /*backdrop_type*/, bool is_instant) {
    ManagerSingleton::stop_coroutine(s_wait_to_disable_backdrop);

    int depth = 0;
    float alpha = ALPHA_MIN;
    // The strongest held type wins: alphas 0.4 and 0.7 give 0.7. A type without a definition adds
    // nothing.
    for (const BackdropRequest& request : *s_backdrop_requests) {
        const auto row = std::ranges::find(m_definitions_backdrop, request.type, &BackdropDefinition::BackdropType);
        if (row == m_definitions_backdrop.end()) continue;
        depth = std::max(depth, row->Depth());
        alpha = std::max(alpha, row->Alpha());
    }
    m_panel_backdrop_2D->set_depth(depth);

    // A request that joins others changes just the depth; the fade belongs to the first.
    if (visible && s_backdrop_requests->size() == 1) {
        play_backdrop_tweens(false, true, 0, is_instant);
        play_backdrop_tweens(true, false, alpha, is_instant);
    }
    // Other requests may still be held when the hide fires; the layer then stays up at their
    // depth.
    if (!visible && s_backdrop_requests->empty()) play_backdrop_tweens(false, false, 0, false);
}

void UIManager::play_backdrop_tweens(bool visible, bool is_3d, float alpha, bool is_instant) {
    for (const Tween& each :
         {m_tween_backdrop_2D_dismiss, m_tween_backdrop_2D_show, m_tween_backdrop_3D_dismiss, m_tween_backdrop_3D_show})
        if (each) each->set_is_enabled(false);
    const Tween& tween = is_3d ? (visible ? m_tween_backdrop_3D_show : m_tween_backdrop_3D_dismiss)
                               : (visible ? m_tween_backdrop_2D_show : m_tween_backdrop_2D_dismiss);
    if (!tween) return;
    // Starting from the current alpha lets a fade turn round midway. From 0.3 to 0.6 it plays;
    // already at 0.6, it goes straight to its end.
    tween->SetStartToCurrentValue();
    tween->to = visible ? alpha : 0;
    if (is_instant || std::abs(tween->to - tween->from) <= ALPHA_MIN) return tween->stop_at(1);
    tween->reset_to_beginning();
    tween->play_forward();
}

}  // namespace Trel
