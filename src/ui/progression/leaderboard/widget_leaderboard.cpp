/*
 * Runs the board shown after a rank-up, driven by a clip whose events call the on_anim hooks. show
 * works out the player's totals and places, fills the rows and starts the clip.
 * on_anim_scroll_start then refills the landing rows around the player and sets up the tweens that
 * on_anim_tween_player_position plays, so those two hooks must come in that order. The two indexes
 * from compute_player_data, counted from 0, decide the rows' contents, the moves and the final
 * places. A clip speed of 0 is the pause for a lesson, and a press or click on continue hands over
 * to RankUpSequence.
 */
#include "ui/progression/leaderboard/widget_leaderboard.h"

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_texture.h"
#include "engine/render/texture.h"
#include "framework/config/ab_variables.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/guidance/rankup/leaderboard_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "ui/core/screens/screen_id.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_number.h"
#include "ui/hud/motion/animation_helper.h"
#include "ui/hud/motion/tween_helper.h"
#include "ui/hud/motion/tweeners.h"
#include "ui/progression/rankup/screen_prestige.h"

namespace Trel {

using Ostrik::ABVariables;
using Ostrik::CoroutineHelper;
using Ostrik::DebugManager;

namespace {

constexpr std::string_view SYSTEM_NAME = "WidgetLeaderboard";
constexpr std::string_view TUTORIAL_03 = "TutorialRankUp_03";
constexpr std::string_view TUTORIAL_04 = "TutorialRankUp_04";
constexpr std::string_view TUTORIAL_05 = "TutorialRankUp_05";

// The speed is a switch as well: IsEnabled takes 0 or less as off, while the clip and the widget's
// tweens run at it.
float leaderboard_speed() {
    return ABVariables::ANIMATION_SPEED_RANK_UP_LEADERBOARD->Value();
}

/// The last step of an asset's path, without its extension.
std::string stem(std::string_view path) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps round to 0, so the whole text is
    // kept. The extension is cut at the first dot: busts/face_a.png and face_a.v2.png both give
    // face_a.
    path = path.substr(path.find_last_of('/') + 1);
    return std::string(path.substr(0, path.find('.')));
}

// Takes a signed index, so that callers may compute one that falls off either end, such as m_rank
// - 2 at rank 1, and have it refused here.
bool is_index(const std::vector<double>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size());
}

}  // namespace

// Row

void WidgetLeaderboardEntry::describe(Engine::TypeInfo<WidgetLeaderboardEntry>& type) {
    type.base<WidgetBase>()
        .field("m_labels_name", &WidgetLeaderboardEntry::m_labels_name)
        .field("m_labels_place", &WidgetLeaderboardEntry::m_labels_place)
        .field("m_numbers_points", &WidgetLeaderboardEntry::m_numbers_points)
        .field("m_icon_face", &WidgetLeaderboardEntry::m_icon_face);
}

const Engine::Ref<Engine::Texture>& WidgetLeaderboardEntry::FaceTemplate() const {
    // Read before the first change of face.
    if (!m_face_template) {
        const auto& picture = m_icon_face ? m_icon_face->Texture() : nullptr;
        // An optional that holds null means that the row was read and had no face. It still counts
        // as read, so a face shown later is never taken for the template's.
        m_face_template = picture ? picture->MainTexture() : nullptr;
    }
    return *m_face_template;
}

void WidgetLeaderboardEntry::show_face(const Engine::Ref<Engine::Texture>& face) {
    // Stores the original texture before it is replaced; otherwise a later fallback to the
    // template's face would find the last face shown.
    FaceTemplate();
    if (m_icon_face && face) m_icon_face->set_texture(face);
}

void WidgetLeaderboardEntry::show_face(const std::string& texture_path) {
    FaceTemplate();
    if (m_icon_face && !texture_path.empty()) (void)m_icon_face->set_texture_async(texture_path);
}

// A row hidden by a negative total comes back at the next call with 0 or more, so reused rows need
// no separate reset. The totals are set at once here, while tween_new_value has them count.
void WidgetLeaderboardEntry::populate(const std::string& name, int place, double points) {
    Owner().set_active(points >= 0);
    if (!name.empty()) {
        m_name = name;
        UIHelper::set_value(m_labels_name, name);
    }
    m_points = points;
    set_position_value(place);
    for (const auto& number : m_numbers_points) {
        if (number) number->set_amount(points, true);
    }
}

void WidgetLeaderboardEntry::set_position_value(int place) {
    m_place = place;
    UIHelper::set_value(m_labels_place, place);
}

// Changes the totals alone: a row that populate has hidden stays hidden.
void WidgetLeaderboardEntry::tween_new_value(double points) {
    m_points = points;
    for (const auto& number : m_numbers_points) {
        if (number) number->set_amount(points, false);
    }
}

// Board

void WidgetLeaderboard::describe(Engine::TypeInfo<WidgetLeaderboard>& type) {
    type.base<WidgetBase>()
        .field("m_animation", &WidgetLeaderboard::m_animation)
        .field("m_button_continue", &WidgetLeaderboard::m_button_continue)
        .field("m_table", &WidgetLeaderboard::m_table)
        .field("m_label_points_gained", &WidgetLeaderboard::m_label_points_gained)
        .field("m_player", &WidgetLeaderboard::m_player)
        .field("m_entries_top", &WidgetLeaderboard::m_entries_top)
        .field("m_entries_landing", &WidgetLeaderboard::m_entries_landing)
        .field("m_faces_npc", &WidgetLeaderboard::m_faces_npc)
        .field("m_tweens_player_position", &WidgetLeaderboard::m_tweens_player_position)
        .method("on_continue_click", &WidgetLeaderboard::on_continue_click)
        .method("on_anim_scroll_start", &WidgetLeaderboard::on_anim_scroll_start)
        .method("on_anim_tween_player_position", &WidgetLeaderboard::on_anim_tween_player_position)
        .method("on_anim_set_new_player_value", &WidgetLeaderboard::on_anim_set_new_player_value)
        .method("on_anim_tutorial_03_pause", &WidgetLeaderboard::on_anim_tutorial_03_pause)
        .method("on_anim_tutorial_04_pause", &WidgetLeaderboard::on_anim_tutorial_04_pause)
        .method("on_anim_tutorial_05_pause", &WidgetLeaderboard::on_anim_tutorial_05_pause)
        .method("on_anim_complete", &WidgetLeaderboard::on_anim_complete);
}

bool WidgetLeaderboard::IsEnabled() {
    return leaderboard_speed() > 0;
}

bool WidgetLeaderboard::IsTutorialEnabled() {
    return IsEnabled() && ABVariables::PLAYER_RANK_LEADERBOARD_TUTORIAL_ENABLED->Value() &&
           ABVariables::ANIMATION_SPEED_RANK_UP_TUTORIAL->Value() > 0;
}

void WidgetLeaderboard::on_create() {
    WidgetBase::on_create();
    // The tweens get the same speed that show gives the clip, so that the climb keeps time with
    // the clip's hooks.
    TweenSpeedModifier::apply_speed(Owner(), leaderboard_speed());
}

WidgetLeaderboard::Node WidgetLeaderboard::TransformButtonContinue() const {
    return m_button_continue ? Node(&m_button_continue->Owner()) : nullptr;
}

// Reads the pause from the clip itself instead of a flag: tutorial_pause sets the speed to 0 and
// continue_tutorial sets the board's speed again, which also ends watch_tutorial_routine.
bool WidgetLeaderboard::IsPaused() const {
    if (!m_animation) return false;
    const auto state = m_animation->state(m_animation->Clip());
    return state && state->Speed() == 0;
}

void WidgetLeaderboard::show(int rank, Engine::Action<> on_continue) {
    m_on_continue = std::move(on_continue);
    m_rank = rank;
    // The flag starts as true and on_continue_click leaves it true, so without this reset the
    // board could not be continued.
    m_has_continued = false;
    Owner().set_active(true);
    WidgetBase::show();
    // The rows are laid out before fill_board and prepare_climb_tweens read their positions as the
    // ends of tweens.
    if (m_table) m_table->reposition();

    // Comes before fill_board, which places the landing rows by the index found here.
    compute_player_data();
    fill_board();

    if (m_animation && m_animation->Clip()) {
        m_animation->stop();
        AnimationHelper::set_speed(m_animation, leaderboard_speed());
        m_animation->play();
    }
    // One answer for the whole show: once the first of the three lessons is complete, none of the
    // three hooks pauses the clip.
    m_is_tutorial_pause_active = IsTutorialEnabled() && !TutorialManager::is_complete(TUTORIAL_03);

    if (ScreenPrestige00::IsEnabled()) {
        ScreenManager::preload(ScreenID::from_class<ScreenPrestige00>());
    } else if (ScreenPrestige01::IsEnabled()) {
        ScreenManager::preload(ScreenID::from_class<ScreenPrestige01>());
    }
    on_leaderboard_show_started_event.raise();
}

void WidgetLeaderboard::compute_player_data() {
    const std::vector<double> totals = LeaderboardManager::get_player_point_totals();
    if (!is_index(totals, m_rank - 1)) {
        DebugManager::log_error(SYSTEM_NAME, "No player total for rank " + std::to_string(m_rank));
        return;
    }
    // Rank 1 is at index 0, so rank 4 reads totals[3] for after and totals[2] for before. Rank 1
    // has no earlier total and takes -1, which ranks below a character with 0 points and makes
    // populate hide the player's row until climb_routine fills it again.
    m_player_points_after = totals[m_rank - 1];
    m_player_points_before = is_index(totals, m_rank - 2) ? totals[m_rank - 2] : -1;

    // Each index is the number of characters whose total is strictly above the player's, so a tie ranks below.
    const std::vector<double> values = LeaderboardManager::get_leaderboard_values();
    m_player_leaderboard_index_after = -1;
    m_player_leaderboard_index_before = -1;
    // Relies on values that fall from first to last: scanning from the end, the first value above
    // the player's total marks the place. With 900, 700, 500, 300 and totals of 400 before and 600
    // after, 500 gives a before index of 3 and 700 an after index of 2, so the player goes from
    // fourth place to third.
    for (int i = static_cast<int>(values.size()) - 1; i >= 0; --i) {
        if (m_player_leaderboard_index_after < 0 && values[i] > m_player_points_after)
            m_player_leaderboard_index_after = i + 1;
        if (m_player_leaderboard_index_before < 0 && values[i] > m_player_points_before)
            m_player_leaderboard_index_before = i + 1;
        if (m_player_leaderboard_index_after >= 0 && m_player_leaderboard_index_before >= 0) break;
    }
    // Ahead of every character is first place: noted, but no error, since the board's data let the player lead at
    // the top ranks.
    if (m_player_leaderboard_index_after < 0) {
        DebugManager::log_warning(SYSTEM_NAME, "Could not find leaderboard index after for player");
        m_player_leaderboard_index_after = 0;
    }
    if (m_player_leaderboard_index_before < 0) {
        DebugManager::log_warning(SYSTEM_NAME, "Could not find leaderboard index before for player");
        m_player_leaderboard_index_before = 0;
    }
    // A growing total can only lower the index or leave it, so a larger one means that the
    // player's totals fall between the two ranks. It is logged, and the show goes on.
    if (m_player_leaderboard_index_after > m_player_leaderboard_index_before)
        DebugManager::log_error(SYSTEM_NAME, "Player position change is invalid");

    UIHelper::set_value(m_label_points_gained, m_player_points_after - m_player_points_before, 2, true);
}

void WidgetLeaderboard::fill_board() {
    m_values = LeaderboardManager::get_leaderboard_values();
    // The loop below reads m_values by row number without a check of its own, so this test has to
    // come first.
    if (m_values.size() < m_entries_top.size() + m_entries_landing.size()) {
        DebugManager::log_error(SYSTEM_NAME, "Missing Leaderboard data for Top 5");
        return;
    }
    for (int k = 0; k < static_cast<int>(m_entries_top.size()); ++k) {
        if (!m_entries_top[k]) continue;
        m_entries_top[k]->populate(LeaderboardManager::get_npc_display_name(k), k + 1, m_values[k]);
        show_npc_face(*m_entries_top[k], k);
    }
    // Fills the landing rows with places far above the player until on_anim_scroll_start fills
    // them again. A before index of 250 puts index 150 in the bottom row; one of 40 gives negative
    // indexes, which hide the rows.
    fill_landing(m_player_leaderboard_index_before - 100, false);
    for (const auto& entry : m_entries_landing) {
        if (!entry) continue;
        if (const auto tween = entry->Owner().get_component<Engine::TweenPosition>()) {
            // Equal ends make a tween that goes nowhere. This clears the moves of an earlier show,
            // and prepare_climb_tweens then gives real ends to the rows that take part in the
            // climb.
            tween->from = tween->to = entry->Owner().LocalPosition();
        }
    }
}

// Compares bare names, since one side is a texture's name and the other an asset's path. Without a
// chosen avatar or a face there is no match.
bool WidgetLeaderboard::is_chosen_face(const Engine::Ref<Engine::Texture>& face) const {
    const auto* chosen = AvatarManager::AvatarSelected();
    return chosen && face && stem(face->Name()) == stem(chosen->ResourceIDBust().FilePath());
}

void WidgetLeaderboard::show_player_face(WidgetLeaderboardEntry& entry) const {
    const auto* chosen = AvatarManager::AvatarSelected();
    if (chosen) return entry.show_face(chosen->ResourceIDBust().FilePath());
    entry.show_face(entry.FaceTemplate());
}

void WidgetLeaderboard::show_npc_face(WidgetLeaderboardEntry& entry, int npc_index) const {
    const int top = static_cast<int>(m_entries_top.size());
    const int count = static_cast<int>(m_faces_npc.size());
    if (count <= top || npc_index < 0) {
        // Without faces of their own the characters keep their rows' faces, and the player's row lends its own in
        // place of the player's.
        Engine::Ref<Engine::Texture> face = entry.FaceTemplate();
        // A row whose own face is the chosen avatar's would look like a second player. The face of
        // the player's row is free to lend, because show_player_face puts the avatar there.
        if (is_chosen_face(face) && m_player) face = m_player->FaceTemplate();
        return entry.show_face(face);
    }
    // The characters at the top, always on the board, have faces of their own. The others take turns among the rest
    // as their names do, women's and men's by turns: the rows about the player, a handful of places in a row, never
    // come round to one face twice.
    if (npc_index < top && m_faces_npc[npc_index]) return entry.show_face(m_faces_npc[npc_index]);
    std::vector<const Engine::Ref<Engine::Texture>*> turn;
    // With 5 top rows and 11 faces, character 8 is even and chooses among indexes 5, 7 and 9; 8 /
    // 2 = 4 and 4 % 3 = 1 give index 7. The face depends on the character and not on the row, so
    // it stays the same when the rows are refilled.
    for (int index = top + npc_index % 2; index < count; index += 2)
        if (m_faces_npc[index]) turn.push_back(&m_faces_npc[index]);
    if (turn.empty()) return entry.show_face(entry.FaceTemplate());
    entry.show_face(*turn[static_cast<std::size_t>(npc_index / 2) % turn.size()]);
}

int WidgetLeaderboard::player_row() const {
    for (int i = 0; i < static_cast<int>(m_entries_landing.size()); ++i) {
        // The first test keeps an unset m_player from matching an empty slot.
        if (m_entries_landing[i] && m_entries_landing[i] == m_player) return i;
    }
    return -1;
}

// start is the leaderboard index of the bottom row, and each row above it gets one less: with 7
// rows and a start of 41, row 6 gets 41 and row 0 gets 35.
void WidgetLeaderboard::fill_landing(int start, bool with_player) {
    const int count = static_cast<int>(m_entries_landing.size());
    const int w = player_row();
    for (int i = count - 1; i >= 0; --i) {
        const auto& entry = m_entries_landing[i];
        if (!entry) continue;
        const int idx = start - (count - 1 - i);
        const bool is_player = with_player && i == w;
        if (is_player) {
            show_player_face(*entry);
            entry->populate(Engine::Localization::Get("LABEL_YOU"), m_player_leaderboard_index_before + 1,
                            m_player_points_before);
            continue;
        }
        // Below the player stand the characters the player has passed, each a place lower than its own. Each keeps
        // its own total, so that nobody's score drops from one rank-up to the next.
        const int npc_index = with_player && i > w ? idx - 1 : idx;
        // The player takes up a place that has no entry in m_values. With the player at index 40,
        // the row below has idx 41 and shows place 42, but holds character 40, the first one that
        // is not above the player.
        show_npc_face(*entry, npc_index);
        if (is_index(m_values, npc_index)) {
            entry->populate(LeaderboardManager::get_npc_display_name(npc_index), idx + 1, m_values[npc_index]);
        } else {
            // Past either end of the list there is no character, and the negative total hides the
            // row.
            entry->populate({}, idx + 1, -1);
        }
    }
}

void WidgetLeaderboard::on_anim_scroll_start() {
    const int count = static_cast<int>(m_entries_landing.size());
    const int w = player_row();
    // The start is chosen so that the player's row falls on the before index. With 7 rows, w = 5
    // and index 40 it is 40 - 5 - 1 + 7 = 41, and row 5 gets 41 - (6 - 5) = 40.
    fill_landing(m_player_leaderboard_index_before - w - 1 + count, true);
    prepare_climb_tweens();
}

void WidgetLeaderboard::prepare_climb_tweens() {
    const int count = static_cast<int>(m_entries_landing.size());
    const int w = player_row();
    const int gained = m_player_leaderboard_index_before - m_player_leaderboard_index_after;
    const auto row = [&](int i) -> Engine::Ref<WidgetLeaderboardEntry> {
        return i >= 0 && i < count ? m_entries_landing[i] : nullptr;
    };
    // Each passed row moves down one slot and the player moves up by all of them. With w = 5 and a
    // gain of 2, row 4 goes to row 5's position, row 3 to row 4's, and the player to row 3's. The
    // positions are read while the rows still stand in their slots, so this must run before the
    // tweens play.
    for (int k = 1; k <= gained; ++k) {
        const auto moving = row(w - k);
        const auto below = row(w - k + 1);
        if (!moving || !below) continue;
        if (const auto tween = moving->Owner().get_component<Engine::TweenPosition>()) {
            tween->from = moving->Owner().LocalPosition();
            tween->to = below->Owner().LocalPosition();
        }
    }
    // A gain of 0 makes the player's own row the target, and its tween stays in place.
    const auto target = row(w - gained);
    if (!m_player || !target) return;
    if (const auto tween = m_player->Owner().get_component<Engine::TweenPosition>()) {
        tween->from = m_player->Owner().LocalPosition();
        tween->to = target->Owner().LocalPosition();
    }
}

void WidgetLeaderboard::on_anim_tween_player_position() {
    CoroutineHelper::start_coroutine(this, climb_routine(), m_coroutine_climb);
}

Engine::Routine WidgetLeaderboard::climb_routine() {
    const std::vector<Engine::Ref<Engine::KitTweener>> tweens(m_tweens_player_position.begin(),
                                                              m_tweens_player_position.end());
    TweenHelper::play(tweens, true, true);
    const auto player_tween = m_player ? m_player->Owner().get_component<Engine::TweenPosition>() : nullptr;
    // The places change only after the player's own tween has had its time; without that tween the
    // wait is for 0 seconds.
    co_await Engine::Wait::seconds(player_tween ? TweenHelper::get_duration(player_tween, true) : 0);

    m_values = LeaderboardManager::get_leaderboard_values();
    const int w = player_row();
    for (int i = static_cast<int>(m_entries_landing.size()) - 1; i >= 0; --i) {
        const auto& entry = m_entries_landing[i];
        if (!entry) continue;
        if (i == w) {
            entry->set_position_value(m_player_leaderboard_index_after + 1);
            // Sets the final total whether or not on_anim_set_new_player_value has run, and brings
            // back a row hidden by a before total of -1.
            entry->populate({}, m_player_leaderboard_index_after + 1, m_player_points_after);
            continue;
        }
        // The rows have moved, so their places must follow. From index 40 to 38 with w = 5, row 4
        // has idx 39 and now shows 41, row 3 has idx 38 and shows 40, and the player shows 39. Row
        // 2, with idx 37, was not passed and keeps place 38.
        const int idx = m_player_leaderboard_index_before + (i - w);
        const bool is_passed = m_player_leaderboard_index_after <= idx && idx < m_player_leaderboard_index_before;
        entry->set_position_value(idx + 1 + (is_passed ? 1 : 0));
    }
}

void WidgetLeaderboard::on_anim_set_new_player_value() {
    if (m_player) m_player->tween_new_value(m_player_points_after);
}

void WidgetLeaderboard::on_anim_tutorial_03_pause() {
    tutorial_pause(TUTORIAL_03, on_leaderboard_tutorial_03_pause_event);
}

void WidgetLeaderboard::on_anim_tutorial_04_pause() {
    tutorial_pause(TUTORIAL_04, on_leaderboard_tutorial_04_pause_event);
}

void WidgetLeaderboard::on_anim_tutorial_05_pause() {
    tutorial_pause(TUTORIAL_05, on_leaderboard_tutorial_05_pause_event);
}

void WidgetLeaderboard::tutorial_pause(std::string_view tutorial_class, Engine::Event<>& pause_event) {
    if (!m_is_tutorial_pause_active || !m_animation) return;
    // The clip stops before the event is raised, so that a listener that calls continue_tutorial
    // at once is not overridden. The watcher starts last, when the listeners have had their chance
    // to begin the lesson.
    AnimationHelper::set_speed(m_animation, 0);
    pause_event.raise();
    // The step may be refused, skipped, complete already, or fail to load: then nothing would ever resume the clip.
    CoroutineHelper::start_coroutine(this, watch_tutorial_routine(std::string(tutorial_class)),
                                     m_coroutine_watch_tutorial);
}

// Takes a string of its own, because the coroutine reads the name again after each frame's wait.
Engine::Routine WidgetLeaderboard::watch_tutorial_routine(std::string tutorial_class) {
    while (true) {
        co_await Engine::Wait::frame();
        if (!IsPaused()) co_return;
        if (TutorialManager::is_active(tutorial_class)) continue;
        // A tutorial whose load is still under way may be this step.
        if (TutorialManager::is_any_active_or_pending() && !TutorialManager::CurrentTutorial()) continue;
        // Another tutorial that is already current does not hold the clip.
        break;
    }
    continue_tutorial();
}

void WidgetLeaderboard::continue_tutorial() {
    AnimationHelper::set_speed(m_animation, leaderboard_speed());
}

void WidgetLeaderboard::on_anim_complete() {
    on_leaderboard_show_finished_event.raise();
}

void WidgetLeaderboard::on_continue_click() {
    // A tap is a press, a release and a click: the chain goes on only once.
    if (m_has_continued) return;
    m_has_continued = true;
    // The action leaves the member before it runs, so a callback that calls show again keeps the
    // new action it has set.
    if (auto callback = std::exchange(m_on_continue, nullptr)) callback();
    RankUpSequence::show_next_after_leaderboard(this);
}

// Press and release both arrive here, whatever object they touch. The continue button is the gate:
// while it is inactive, a tap does nothing.
void WidgetLeaderboard::on_press_listener(const Engine::Ref<Engine::SceneObject>&, bool) {
    if (m_button_continue && m_button_continue->Owner().IsActiveInHierarchy()) on_continue_click();
}

void WidgetLeaderboard::add_listeners() {
    WidgetBase::add_listeners();
    // The event is shared by the whole program and not owned by this widget, so remove_listeners
    // has to undo the subscription.
    Engine::KitTouches::on_press_event.subscribe(this, &WidgetLeaderboard::on_press_listener);
}

void WidgetLeaderboard::remove_listeners() {
    WidgetBase::remove_listeners();
    Engine::KitTouches::on_press_event.unsubscribe(this, &WidgetLeaderboard::on_press_listener);
}

}  // namespace Trel
