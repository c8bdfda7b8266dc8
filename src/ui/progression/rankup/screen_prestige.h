#pragma once

#include "ui/core/screens/screen_base.h"

namespace Engine {
class Animation;
}  // namespace Engine

namespace Trel {

class ScreenBase;
class WidgetLeaderboard;

/// The steps that follow the rewards of a rank-up, each as far as its speed switches it on.
class RankUpSequence {
public:
    /// After the rewards screen, with the board off.
    static void show_next_after_rewards();
    /// After the board's continue, once its callback has run.
    static void show_next_after_leaderboard(const Engine::Ref<WidgetLeaderboard>& leaderboard);
    /// After the trucks scene.
    static void show_next_after_prestige_00();
    /// After the franchise-plan scene.
    static void show_next_after_prestige_01();
    /// The map, scrolled to its bottom at once.
    static void show_map();
    /// The city's name at a rank of the current world.
    static std::string get_city_name(int rank);

private:
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);

    static inline bool s_is_scroll_to_bottom_pending = false;
    static inline bool s_is_listening = false;
};

/// The trucks leave the old city for the new one.
class ScreenPrestige00 : public ScreenBase {
public:
    static void describe(Engine::TypeInfo<ScreenPrestige00>& type);

    static bool IsEnabled();

protected:
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    Engine::Ref<Engine::Animation> m_animation;
    std::vector<Label> m_labels_city, m_labels_farewell;
    bool m_is_hud_hidden = false;
};

/// The franchise plan of the new city.
class ScreenPrestige01 : public ScreenBase {
public:
    static void describe(Engine::TypeInfo<ScreenPrestige01>& type);

    static bool IsEnabled();

protected:
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    Engine::Ref<Engine::Animation> m_animation;
    std::vector<Label> m_labels_franchise_plan;
    bool m_is_hud_hidden = false;
};

}  // namespace Trel
