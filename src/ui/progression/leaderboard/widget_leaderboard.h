#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class Animation;
class KitTable;
class KitTweener;
class Texture;
class TweenPosition;
}  // namespace Engine

namespace Trel {

class WidgetIcon;
class WidgetNumberSimple;

/// One row of the board: a name, a place, a face and a total.
class WidgetLeaderboardEntry : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetLeaderboardEntry>& type);

    /// A negative total hides the row; an empty name keeps the one shown.
    void populate(const std::string& name, int place, double points);
    void set_position_value(int place);
    /// Counts the totals up to it.
    void tween_new_value(double points);
    /// The face that the template gives the row, or null for none.
    const Engine::Ref<Engine::Texture>& FaceTemplate() const;
    /// Shows a face; null keeps the one shown.
    void show_face(const Engine::Ref<Engine::Texture>& face);
    /// Shows the face of a texture asset, loaded by its path.
    void show_face(const std::string& texture_path);

    int Place() const { return m_place; }
    double Points() const { return m_points; }
    const std::string& Name() const { return m_name; }

private:
    std::vector<Label> m_labels_name, m_labels_place;
    std::vector<Engine::Ref<WidgetNumberSimple>> m_numbers_points;
    Engine::Ref<WidgetIcon> m_icon_face;
    mutable std::optional<Engine::Ref<Engine::Texture>> m_face_template;
    std::string m_name;
    int m_place = 0;
    double m_points = 0;
};

/// The board after a rank-up: the player's row climbs from its old place to its new one past the characters there,
/// and waits for the rank-up lessons on the way.
class WidgetLeaderboard : public WidgetBase {
public:
    static constexpr int POSITION_DELTA_MAX = 5;

    static inline Engine::Event<> on_leaderboard_show_started_event;
    static inline Engine::Event<> on_leaderboard_show_finished_event;
    static inline Engine::Event<> on_leaderboard_tutorial_03_pause_event;
    static inline Engine::Event<> on_leaderboard_tutorial_04_pause_event;
    static inline Engine::Event<> on_leaderboard_tutorial_05_pause_event;

    static void describe(Engine::TypeInfo<WidgetLeaderboard>& type);

    static bool IsEnabled();
    static bool IsTutorialEnabled();

    /// With the new rank; the callback runs once, on continue.
    void show(int rank, Engine::Action<> on_continue);
    /// A lesson has been dismissed: the clip runs on.
    void continue_tutorial();
    void on_continue_click();
    Node TransformButtonContinue() const;

    int PlayerLeaderboardIndexBefore() const { return m_player_leaderboard_index_before; }
    int PlayerLeaderboardIndexAfter() const { return m_player_leaderboard_index_after; }
    double PlayerPointsBefore() const { return m_player_points_before; }
    double PlayerPointsAfter() const { return m_player_points_after; }
    bool IsTutorialPauseActive() const { return m_is_tutorial_pause_active; }
    bool IsPaused() const;

    // Hooks of the clip

    void on_anim_scroll_start();
    void on_anim_tween_player_position();
    void on_anim_set_new_player_value();
    void on_anim_tutorial_03_pause();
    void on_anim_tutorial_04_pause();
    void on_anim_tutorial_05_pause();
    void on_anim_complete();

protected:
    void on_create() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    void compute_player_data();
    void fill_board();
    void fill_landing(int start, bool with_player);
    /// The chosen avatar's face, or the row's own when none is chosen.
    void show_player_face(WidgetLeaderboardEntry& entry) const;
    /// The face of the character with that index wherever its row is; never the player's.
    void show_npc_face(WidgetLeaderboardEntry& entry, int npc_index) const;
    bool is_chosen_face(const Engine::Ref<Engine::Texture>& face) const;
    int player_row() const;
    void prepare_climb_tweens();
    void tutorial_pause(std::string_view tutorial_class, Engine::Event<>& pause_event);
    void on_press_listener(const Engine::Ref<Engine::SceneObject>& object, bool is_pressed);
    /// Runs the clip on unless the lesson really shows.
    Engine::Routine watch_tutorial_routine(std::string tutorial_class);
    Engine::Routine climb_routine();

    Engine::Ref<Engine::Animation> m_animation;
    Engine::Ref<Engine::KitButton> m_button_continue;
    Engine::Ref<Engine::KitTable> m_table;
    Label m_label_points_gained;
    Engine::Ref<WidgetLeaderboardEntry> m_player;
    std::vector<Engine::Ref<WidgetLeaderboardEntry>> m_entries_top, m_entries_landing;
    /// The characters' faces, in two turns that alternate as the characters' names do: the first for the even
    /// characters, the second for the odd ones.
    std::vector<Engine::Ref<Engine::Texture>> m_faces_npc;
    std::vector<Engine::Ref<Engine::TweenPosition>> m_tweens_player_position;

    Engine::Action<> m_on_continue;
    std::vector<double> m_values;
    int m_rank = 0;
    double m_player_points_before = 0, m_player_points_after = 0;
    int m_player_leaderboard_index_before = -1, m_player_leaderboard_index_after = -1;
    bool m_is_tutorial_pause_active = false;
    /// Once a show has continued, nothing more does until the next show.
    bool m_has_continued = true;
    Engine::RoutineHandle m_coroutine_climb, m_coroutine_watch_tutorial;
};

}  // namespace Trel
