#pragma once

#include "engine/core/reflection/type.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_id.h"

namespace Trel {

class BusinessSlot;

/// The map, in text steps, once the first pitch is won.
class TutorialIntro_00 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialIntro_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    static void on_tutorial_heartbeat_listener();
};

/// The unlock button of the first lot of the first city.
class TutorialIntro_01 : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialIntro_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    static void on_tutorial_heartbeat_listener();
    static void wait_for_unlock_button();
    static Node find_unlock_button();
    void on_screen_request_listener(const ScreenID& screen_id, const Engine::Args& args);
    void on_screen_show_listener(const ScreenBase::Screen& screen);

    /// Found when the trigger fired.
    static inline BusinessSlot* s_business_slot = nullptr;
};

/// Over the business choice: there are two offers. Its end steps the choice on.
class TutorialIntro_02 : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialIntro_02>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    void on_dismiss_start() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
};

/// The cost buttons of both offers; buying either ends it.
class TutorialIntro_03 : public TutorialInteractionMulti {
public:
    static void describe(Engine::TypeInfo<TutorialIntro_03>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    std::optional<std::vector<Node>> get_widget_transforms() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_animation_intro_complete_listener();
    void on_business_unlocked_listener(BusinessSlot& slot);
};

/// The first business, and the advisor who came with it.
class TutorialIntro_04 : public TutorialBusinessSlotBase {
public:
    static void describe(Engine::TypeInfo<TutorialIntro_04>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    /// Where the advisor's card stood on screen when the tutorial went; the map flies the advisor off from there.
    static Engine::Vec3 AdvisorPosition() { return s_advisor_position; }

protected:
    BusinessSlotID get_slot_id() override;
    Node get_widget_transform(const Node& panel) override;
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    static void on_screen_show_listener(const ScreenBase::Screen& screen);
    static void on_tutorial_heartbeat_listener();

    Engine::Ref<class WidgetAdvisor> m_widget_advisor;

    static inline BusinessSlot* s_business_slot = nullptr;
    static inline Engine::Vec3 s_advisor_position{0};
};

}  // namespace Trel
