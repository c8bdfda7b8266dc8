/*
 * Plays a pitch's dialogue line by line in a left and a right bubble. populate_async rewinds the
 * view to index -1, and each accepted show_next_phrase moves the index on by one and starts
 * show_phrase_routine, which picks the bubble for the line and plays its clip. The clip's cue
 * comes back through start_vorsk_anim, which starts the text reveal and the puppet's motion.
 * Puppets load on the side and join their bubble only if it has not moved on meanwhile. The
 * routine handle and two cooldowns decide whether a tap is absorbed, finishes the text or
 * advances.
 */
#include "ui/bidding/pitch_banter_view.h"

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/resource_manager.h"
#include "game/economy/advisors/advisor.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/events/investors/vorsk_manager.h"
#include "game/events/investors/vorsk_puppet_settings.h"
#include "ui/bidding/widget_vorsk_puppet.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/motion/animation_helper.h"

namespace Trel {

namespace {

constexpr std::string_view KEY_TAKE_OFFER_PLAYER = "PHRASE_TAKE_OFFER_PLAYER";
constexpr std::string_view KEY_TAKE_OFFER_VORSK = "PHRASE_TAKE_OFFER_VORSK";

// Whatever is neither the entrepreneur nor Invalid counts as an investor, so a new character gets
// a puppet unless it is excluded here.
bool is_investor(PitchCharacter character) {
    return character != PitchCharacter::Entrepreneur && character != PitchCharacter::Invalid;
}

void set_active(const Engine::Ref<Engine::SceneObject>& object, bool is_active) {
    if (object) object->set_active(is_active);
}

}  // namespace

void PitchBanterView::SpeechBubble::describe(Engine::TypeInfo<SpeechBubble>& type) {
    // Only what the template supplies is registered. The puppet, the character and the show count
    // are runtime state and stay out.
    type.field("m_attach_point_vorsk", &SpeechBubble::m_attach_point_vorsk)
        .field("m_display", &SpeechBubble::m_display)
        .field("m_display_advisor", &SpeechBubble::m_display_advisor)
        .field("m_display_nubbin_left", &SpeechBubble::m_display_nubbin_left)
        .field("m_display_nubbin_right", &SpeechBubble::m_display_nubbin_right)
        .field("m_label", &SpeechBubble::m_label)
        .field("m_clip_continue", &SpeechBubble::m_clip_continue)
        .field("m_clip_intro", &SpeechBubble::m_clip_intro)
        .field("m_clip_pulse", &SpeechBubble::m_clip_pulse)
        .field("m_tweens_speech", &SpeechBubble::m_tweens_speech);
}

bool PitchBanterView::SpeechBubble::IsShown() const {
    return m_display && m_display->IsActiveSelf();
}

bool PitchBanterView::SpeechBubble::AreSpeechTweensPlaying() const {
    return TweenHelper::is_any_playing(m_tweens_speech);
}

// The count goes up even when no puppet is attached, because one may still be loading.
// attach_puppet_async compares its own number with this one and hands a late puppet back.
void PitchBanterView::SpeechBubble::release_puppet() {
    ++m_show_count;
    if (m_vorsk_puppet) m_vorsk_puppet->return_to_pool();
    m_vorsk_puppet = nullptr;
}

// Fills the bubble for one line and returns the seconds its clip takes, which show_phrase_routine
// waits out. A null phrase returns 0 after the old puppet has already been released.
float PitchBanterView::SpeechBubble::show(PitchBanterView& view, const PhraseDefinition* phrase,
                                          const Engine::Ref<Engine::Animation>& animation, bool pulse) {
    release_puppet();
    if (!phrase) return 0;
    UIHelper::set_value(m_label, Engine::Localization::Get(phrase->Key()));
    // The old character is kept because the choice of clip below depends on whether the speaker
    // changed. After dismiss or reset it is Invalid, so the next real speaker enters with the
    // intro clip.
    const PitchCharacter previous = std::exchange(m_character, phrase->Character());
    set_active(m_display_advisor, m_character == PitchCharacter::Entrepreneur);
    set_active(m_attach_point_vorsk, is_investor(m_character));
    if (is_investor(m_character)) {
        // With no AI manager the investor stays Invalid and the pose is looked up with that. A
        // null pose means that the line is shown without a puppet.
        const auto* ai = BiddingMinigameManager::AIManager();
        const VorskID vorsk = ai ? ai->get_default_top_vorsk(m_character) : VorskID::Invalid;
        const ResourceID pose = VorskPuppetSettings::get_pose_resource_id(vorsk, phrase->Pose());
        // The load gets the count as release_puppet has just left it. If the bubble goes from
        // count 4 to 5 here and is shown again before the puppet arrives, the count is 6 and the
        // puppet is not attached.
        if (!pose.IsNull() && m_attach_point_vorsk)
            view.attach_puppet_async(view.get_speech_bubble_position(this), m_show_count, pose);
    }
    set_active(m_display, true);
    set_nubbin_position(phrase->Position());
    // A new speaker wins over the pulse. If the entrepreneur speaks on the left, an investor on
    // the right and then the entrepreneur again, the left bubble pulses; if the same bubble simply
    // goes on with the same speaker, it uses the continue clip.
    const auto& clip = previous != m_character ? m_clip_intro : pulse ? m_clip_pulse : m_clip_continue;
    if (!animation || !clip) {
        // Without a clip the cue never comes: the line starts at once.
        start_vorsk_anim();
        return 0;
    }
    return AnimationHelper::play(animation, clip);
}

// Closes the bubble with its sound and forgets the speaker. reset also hides it, but silently and
// with the animation and the tweens rewound.
void PitchBanterView::SpeechBubble::dismiss() {
    set_active(m_display, false);
    SoundManager::play_sound(SoundType::SpeechBubbleClose);
    release_puppet();
    m_character = PitchCharacter::Invalid;
}

// The intro clip is set to time 0 before the animation is stopped, so that a reused view does not
// keep the pose in which the last pitch left it.
void PitchBanterView::SpeechBubble::reset(const Engine::Ref<Engine::Animation>& animation) {
    m_character = PitchCharacter::Invalid;
    if (animation && m_clip_intro) {
        AnimationHelper::set_time(animation, m_clip_intro, 0);
        AnimationHelper::stop(animation);
    }
    TweenHelper::reset(m_tweens_speech);
    TweenHelper::stop(m_tweens_speech);
    release_puppet();
    set_active(m_display, false);
}

void PitchBanterView::SpeechBubble::set_key(std::string_view key, PitchPosition speaker_position) {
    set_text(Engine::Localization::Get(key), speaker_position);
}

// Replaces the text without revealing it: the speech tweens are rewound and stopped. A caller that
// wants the reveal has to play them again, as show_winner_phrase does.
void PitchBanterView::SpeechBubble::set_text(std::string_view text, PitchPosition speaker_position) {
    TweenHelper::reset(m_tweens_speech);
    TweenHelper::stop(m_tweens_speech);
    UIHelper::set_value(m_label, text);
    set_nubbin_position(speaker_position);
}

// Every position other than Right gets the left nubbin, Bottom included, which matches
// get_speech_bubble.
void PitchBanterView::SpeechBubble::set_nubbin_position(PitchPosition speaker_position) {
    const bool is_right = speaker_position == PitchPosition::Right;
    set_active(m_display_nubbin_left, !is_right);
    set_active(m_display_nubbin_right, is_right);
}

void PitchBanterView::SpeechBubble::set_vorsk_color(Engine::Color color) {
    if (m_vorsk_puppet) m_vorsk_puppet->set_color(color);
}

void PitchBanterView::SpeechBubble::skip_speech_tweens() {
    for (const auto& tween : m_tweens_speech) {
        if (tween && tween->IsActiveAndEnabled()) TweenHelper::skip(tween);
    }
}

// Starts the puppet and the text reveal together. If the puppet is still loading, the text goes
// ahead alone and attach_puppet_async starts the puppet once it arrives.
void PitchBanterView::SpeechBubble::start_vorsk_anim() {
    if (m_vorsk_puppet) m_vorsk_puppet->play_animation();
    TweenHelper::play(m_tweens_speech, true, true);
}

// Stops only the puppet; a text reveal that is under way runs on.
void PitchBanterView::SpeechBubble::stop_vorsk_anim() {
    if (m_vorsk_puppet) m_vorsk_puppet->stop_animation();
}

void PitchBanterView::describe(Engine::TypeInfo<PitchBanterView>& type) {
    type.base<Engine::Component>()
        .field("m_animation", &PitchBanterView::m_animation)
        .field("m_icon_advisor", &PitchBanterView::m_icon_advisor)
        .field("m_min_phrase_duration", &PitchBanterView::m_min_phrase_duration)
        .field("m_tap_delay", &PitchBanterView::m_tap_delay)
        .field("m_display_backdrop", &PitchBanterView::m_display_backdrop)
        .field("m_tweens_backdrop", &PitchBanterView::m_tweens_backdrop)
        .field("m_color_vorsk_left", &PitchBanterView::m_color_vorsk_left)
        .field("m_color_vorsk_right", &PitchBanterView::m_color_vorsk_right)
        .field("m_speech_bubble_left", &PitchBanterView::m_speech_bubble_left)
        .field("m_speech_bubble_right", &PitchBanterView::m_speech_bubble_right)
        .method("start_vorsk_anim", &PitchBanterView::start_vorsk_anim)
        .method("stop_vorsk_anim", &PitchBanterView::stop_vorsk_anim);
}

// Prepares the view for a pitch but shows no line; the first show_next_phrase does that. The state
// is rewound before the first wait, so the portraits may still be loading when the dialogue
// starts.
Engine::Task<> PitchBanterView::populate_async(std::shared_ptr<BiddingPitch> pitch) {
    Owner().set_active(true);
    m_is_showing_winner_phrase = false;
    m_show_next_cooldown.emplace();
    m_tap_cooldown.emplace();
    m_pitch = std::move(pitch);
    // One before the first line, since show_next_phrase raises the index before it reads it.
    m_phrase_index = -1;
    m_current_speech_bubble = nullptr;
    m_color_vorsk_left = m_color_vorsk_right = Engine::Color::WHITE;
    m_speech_bubble_left.reset(m_animation);
    m_speech_bubble_right.reset(m_animation);
    Trel::Advisor* advisor = m_pitch ? m_pitch->Advisor() : nullptr;
    if (!advisor) co_return;
    const ResourceID portrait = advisor->ResourceIDPortrait();
    for (const auto& icon : m_icon_advisor) {
        if (icon) co_await icon->set_texture_async(portrait);
    }
}

// Returns null for an index outside the pitch's lines, so callers can ask for index - 1 on the
// first line and for the one past the last. The pointer refers to an element of the pitch's list
// and must not outlive it.
const PhraseDefinition* PitchBanterView::get_phrase(int index) const {
    if (!m_pitch || index < 0) return nullptr;
    const auto& phrases = m_pitch->Phrases();
    return index < static_cast<int>(phrases.size()) ? &phrases[index] : nullptr;
}

bool PitchBanterView::HasMorePhrases() const {
    if (!m_pitch || m_pitch->HasStarted()) return false;
    // Still true on the last line, because one more step is needed to close the bubbles. With 3
    // lines, index 2 gives true; that step makes the index 3, and from then on the result is
    // false.
    return m_phrase_index < static_cast<int>(m_pitch->Phrases().size());
}

// A call during a running line routine or within the shortest line time changes nothing and
// returns true, so the caller does not take it for the end.
bool PitchBanterView::show_next_phrase() {
    if (m_show_phrase_routine) return true;
    if (!m_show_next_cooldown) m_show_next_cooldown.emplace();
    if (m_show_next_cooldown->IsActive()) return true;
    m_show_next_cooldown->start(m_min_phrase_duration, true);
    if (m_pitch) {
        const auto* definition = m_pitch->Definition();
        const SectorID out = definition ? definition->get_out_sector(m_phrase_index) : SectorID::Invalid;
        if (out != SectorID::Invalid) on_out_phrase_shown_event.raise(out);
    }
    ++m_phrase_index;
    if (get_phrase(m_phrase_index)) {
        show_backdrop();
        Ostrik::CoroutineHelper::start_coroutine(this, show_phrase_routine(), m_show_phrase_routine);
        return true;
    }
    // The index is past the last line here, so the routine finds no phrase and dismisses both
    // bubbles.
    Ostrik::CoroutineHelper::start_coroutine(this, show_phrase_routine(), m_show_phrase_routine);
    if (m_display_backdrop && m_display_backdrop->IsActiveSelf()) {
        // The backdrop's tweens run backwards and the object is switched off only after the
        // seconds they take; switched off at once, it would cut the fade short.
        const float seconds = TweenHelper::play(m_tweens_backdrop, false, false);
        Ostrik::CoroutineHelper::start_coroutine(this, hide_backdrop_routine(seconds), m_hide_backdrop_routine);
    }
    return false;
}

Engine::Routine PitchBanterView::hide_backdrop_routine(float delay) {
    if (delay > 0) co_await Ostrik::CoroutineHelper::get_yield(delay);
    if (m_display_backdrop) m_display_backdrop->set_active(false);
    m_hide_backdrop_routine = {};
}

void PitchBanterView::show_backdrop() {
    // A backdrop that is still fading out is brought back in from where its fade has got to, rather than left half
    // faded once its hiding is called off.
    const bool was_hiding = static_cast<bool>(m_hide_backdrop_routine);
    stop_coroutine(m_hide_backdrop_routine);
    m_hide_backdrop_routine = {};
    if (!m_display_backdrop || (m_display_backdrop->IsActiveSelf() && !was_hiding)) return;
    m_display_backdrop->set_active(true);
    TweenHelper::play(m_tweens_backdrop, true, false);
}

// Shows the line at the current index, or closes both bubbles when there is none. Each way out
// clears the handle, since advance and show_next_phrase absorb calls for as long as it is set.
Engine::Routine PitchBanterView::show_phrase_routine() {
    const PhraseDefinition* phrase = get_phrase(m_phrase_index);
    const PhraseDefinition* previous = get_phrase(m_phrase_index - 1);
    if (!phrase) {
        m_speech_bubble_left.dismiss();
        m_speech_bubble_right.dismiss();
        m_current_speech_bubble = nullptr;
        m_show_phrase_routine = {};
        co_return;
    }
    SpeechBubble* bubble = get_speech_bubble(phrase->Position());
    if (!bubble) {
        m_show_phrase_routine = {};
        co_return;
    }
    bool pulse = false;
    // When the other side takes over, the bubble that spoke last stays up and only its puppet
    // stops. When the same bubble gets a new speaker, it is dismissed first so that the newcomer
    // enters afresh.
    if (m_current_speech_bubble) {
        if (m_current_speech_bubble != bubble) {
            m_current_speech_bubble->stop_vorsk_anim();
            pulse = true;
        } else if (bubble->Character() != phrase->Character()) {
            bubble->dismiss();
        }
    }
    m_current_speech_bubble = bubble;
    // The other bubble is given the previous line with its reveal stopped, so that only the
    // current bubble reveals text. The first line has no previous one and leaves the other bubble
    // alone.
    if (previous) {
        SpeechBubble& other = get_other_speech_bubble(bubble);
        other.set_key(previous->Key(), get_speech_bubble_position(&other));
    }
    SoundManager::play_sound(SoundType::SpeechBubbleClose);
    const float seconds = bubble->show(*this, phrase, m_animation, pulse);
    if (seconds > 0) co_await Ostrik::CoroutineHelper::get_yield(seconds);
    m_show_phrase_routine = {};
}

Engine::Task<> PitchBanterView::attach_puppet_async(PitchPosition position, int show_count,
                                                    Trel::ResourceID resource_id) {
    SpeechBubble* bubble = get_speech_bubble(position);
    if (!bubble) co_return;
    // Taken before the wait, so that a cancellation during the load is noticed afterwards.
    const auto token = CancellationSourceDisable().token();
    const auto puppet =
        co_await ResourceManager::create_async<WidgetVorskPuppet>(resource_id, bubble->m_attach_point_vorsk);
    if (!puppet) co_return;
    // Either the view was cancelled or the bubble was shown, dismissed or reset since the request.
    // The puppet then goes back to its pool instead of replacing a newer one.
    if (token.is_cancelled() || bubble->m_show_count != show_count) {
        puppet->return_to_pool();
        co_return;
    }
    bubble->m_vorsk_puppet = puppet;
    puppet->Owner().set_active(true);
    // The clip's cue may have come before the puppet arrived.
    if (bubble->AreSpeechTweensPlaying()) puppet->play_animation();
}

// The first tap during a reveal completes the text in both bubbles; a later one moves on. The tap
// delay, 0.1 seconds by default, keeps a quick double tap from doing both.
bool PitchBanterView::advance() {
    if (m_show_phrase_routine) return true;
    if (m_tap_cooldown && m_tap_cooldown->IsActive()) return true;
    // The index is still -1 if only the winner phrase is shown, so that case is let through by its
    // own flag.
    if ((m_phrase_index >= 0 || m_is_showing_winner_phrase) && are_speech_tweens_playing()) {
        m_speech_bubble_left.skip_speech_tweens();
        m_speech_bubble_right.skip_speech_tweens();
        if (!m_tap_cooldown) m_tap_cooldown.emplace();
        m_tap_cooldown->start(m_tap_delay, true);
        return true;
    }
    return HasMorePhrases() && show_next_phrase();
}

bool PitchBanterView::are_speech_tweens_playing() const {
    return m_speech_bubble_left.AreSpeechTweensPlaying() || m_speech_bubble_right.AreSpeechTweensPlaying();
}

// The line is spoken by the entrepreneur on the left, which brings up the advisor's portrait and
// needs no puppet. show puts up the player's wording first, and the text with the winner's name
// then replaces it.
void PitchBanterView::show_winner_phrase(VorskID winner) {
    m_winner_phrase.emplace(std::string(KEY_TAKE_OFFER_PLAYER), PitchCharacter::Entrepreneur, "Default",
                            PitchPosition::Left);
    Owner().set_active(true);
    m_speech_bubble_left.show(*this, &*m_winner_phrase, m_animation, false);
    const std::string name = VorskManager::get_vorsk_display_name(winner);
    const auto key = winner == VorskID::Player ? KEY_TAKE_OFFER_PLAYER : KEY_TAKE_OFFER_VORSK;
    m_speech_bubble_left.set_text(Engine::Localization::Format(key, name), PitchPosition::Left);
    // The text was rewound: its reveal starts again.
    TweenHelper::play(m_speech_bubble_left.m_tweens_speech, true, true);
    show_backdrop();
    m_is_showing_winner_phrase = true;
}

void PitchBanterView::start_vorsk_anim(PitchPosition position) {
    if (auto* bubble = get_speech_bubble(position)) bubble->start_vorsk_anim();
}

void PitchBanterView::stop_vorsk_anim(PitchPosition position) {
    if (auto* bubble = get_speech_bubble(position)) bubble->stop_vorsk_anim();
}

// Bottom shares the left bubble. Any position without a bubble gives null, which callers check.
PitchBanterView::SpeechBubble* PitchBanterView::get_speech_bubble(PitchPosition position) {
    switch (position) {
        case PitchPosition::Bottom:
        case PitchPosition::Left: return &m_speech_bubble_left;
        case PitchPosition::Right: return &m_speech_bubble_right;
        default: return nullptr;
    }
}

PitchPosition PitchBanterView::get_speech_bubble_position(const SpeechBubble* bubble) const {
    if (bubble == &m_speech_bubble_left) return PitchPosition::Left;
    if (bubble == &m_speech_bubble_right) return PitchPosition::Right;
    return PitchPosition::Invalid;
}

PitchBanterView::SpeechBubble& PitchBanterView::get_other_speech_bubble(const SpeechBubble* bubble) {
    return bubble == &m_speech_bubble_left ? m_speech_bubble_right : m_speech_bubble_left;
}

// The colours are passed on each late update, so a puppet that is attached in the middle of a line
// also takes its side's tint. The left colour tints the advisor's icons as well.
void PitchBanterView::on_late_update() {
    UIHelper::set_color(m_icon_advisor, m_color_vorsk_left);
    m_speech_bubble_left.set_vorsk_color(m_color_vorsk_left);
    m_speech_bubble_right.set_vorsk_color(m_color_vorsk_right);
}

}  // namespace Trel
