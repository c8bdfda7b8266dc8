#pragma once

#include "game/content/resources/resource_id.h"
#include "game/economy/businesses/business_enums.h"
#include "game/economy/businesses/business_maturation_settings.h"
#include "game/guidance/tutorials/tutorial_interaction.h"

namespace Engine {
class VideoPlayer;
}

namespace Trel {

class BusinessSlot;

/// The second business is open: a text about both, over a looping film, until the film has played enough.
class TutorialOutput_00 : public TutorialBase {
public:
    /// How long the film may take to get ready before the player may go on without it.
    static constexpr double MAX_PREPARE_SECONDS = 3;

    static inline BusinessSlotID SLOT_ID = BusinessSlotID::BusinessSlot00_01;

    static void describe(Engine::TypeInfo<TutorialOutput_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;
    int Loops() const { return m_loops; }

protected:
    void on_show_start() override;
    void on_dismiss_complete() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void subscribe(bool is_subscribed);
    static void on_business_unlock_complete_listener(BusinessSlot& slot);
    Engine::Routine video_routine();
    void on_loop_point_listener();
    void show_continue();

    Engine::Ref<Engine::VideoPlayer> m_video_player;
    Trel::ResourceID m_video_resource_id;
    Node m_display_video;
    Node m_display_continue;
    std::vector<Engine::Ref<Engine::KitTweener>> m_tweens_continue;

    Slot m_video_routine;
    int m_loops = 0;
};

/// The second business's produce button.
class TutorialOutput_01 : public TutorialInteraction {
public:
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void on_show_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void subscribe(bool is_subscribed);
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_economy_cycle_created_listener(BusinessSlot& slot, BusinessMaturationCycle cycle, bool is_new);
};

/// A text that stays while the second business works through its queue.
class TutorialOutput_02 : public TutorialBase {
public:
    static constexpr float MIN_VERSION = 0.14f;

    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    void on_update() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);

    static inline BusinessSlot* s_slot_01 = nullptr;
};

}  // namespace Trel
