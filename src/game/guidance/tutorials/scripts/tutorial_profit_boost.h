#pragma once

#include "game/guidance/tutorials/tutorial_interaction.h"

namespace Trel {

class ScreenBase;

/// Points at the profit boost's button once boosts are open and none was ever started.
class TutorialProfitBoost_00 : public TutorialInteraction {
public:
    static constexpr std::string_view LOCALIZATION_KEY = "TUTORIAL_PROFIT_BOOST_00";

    static void describe(Engine::TypeInfo<TutorialProfitBoost_00>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

protected:
    Node get_widget_transform() override;
    void on_show_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_profit_boost_unlocked_listener() { unsubscribe_and_show(); }
    static void on_tutorial_heartbeat_listener() { unsubscribe_and_show(); }
    static void unsubscribe();
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
};

/// On the profit boost's screen: offers the first boost, free or for a video.
class TutorialProfitBoost_01 : public TutorialBase {
public:
    static constexpr std::string_view LOCALIZATION_KEY = "TUTORIAL_PROFIT_BOOST_01";

    static void describe(Engine::TypeInfo<TutorialProfitBoost_01>& type);
    static void register_tutorial();
    static void unsubscribe_and_show();

    bool IsFree() const { return m_is_free; }
    void on_profit_boost_click();

protected:
    void on_show_start() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    void on_press_listener(const Node& object, bool pressed);

    Node m_display_free, m_display_watch;
    bool m_is_free = true;
};

}  // namespace Trel
