#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "framework/foundation/runtime/validation_behavior.h"
#include "game/content/resources/resource_id.h"
#include "game/economy/cooldowns/cooldown.h"
#include "game/events/investors/vorsk_enums.h"
#include "ui/core/widgets/ui_helper.h"
#include "ui/hud/motion/tween_helper.h"

namespace Engine {
class Animation;
class AnimationClip;
class KitLabel;
class SceneObject;
}  // namespace Engine

namespace Trel {

class BiddingPitch;
class WidgetIcon;
class WidgetVorskPuppet;

/// The banter of a pitch in two speech bubbles: the entrepreneur with the advisor's portrait, the investors as
/// puppets. Taps first finish a line's text, then move to the next line.
class PitchBanterView : public Ostrik::ValidationBehavior {
public:
    /// One of the two bubbles, set up on the template.
    class SpeechBubble {
    public:
        static void describe(Engine::TypeInfo<SpeechBubble>& type);

        PitchCharacter Character() const { return m_character; }
        const Engine::Ref<WidgetVorskPuppet>& VorskPuppet() const { return m_vorsk_puppet; }
        bool IsShown() const;
        bool AreSpeechTweensPlaying() const;

        /// The seconds of the clip that it plays.
        float show(PitchBanterView& view, const PhraseDefinition* phrase,
                   const Engine::Ref<Engine::Animation>& animation, bool pulse);
        void dismiss();
        void reset(const Engine::Ref<Engine::Animation>& animation);
        void set_key(std::string_view key, PitchPosition speaker_position);
        void set_text(std::string_view text, PitchPosition speaker_position);
        void set_nubbin_position(PitchPosition speaker_position);
        void set_vorsk_color(Engine::Color color);
        void skip_speech_tweens();
        void start_vorsk_anim();
        void stop_vorsk_anim();

    private:
        friend class PitchBanterView;
        void release_puppet();

        Engine::Ref<Engine::SceneObject> m_attach_point_vorsk;
        Engine::Ref<Engine::SceneObject> m_display;
        Engine::Ref<Engine::SceneObject> m_display_advisor;
        Engine::Ref<Engine::SceneObject> m_display_nubbin_left;
        Engine::Ref<Engine::SceneObject> m_display_nubbin_right;
        Engine::Ref<Engine::KitLabel> m_label;
        Engine::Ref<Engine::AnimationClip> m_clip_continue;
        Engine::Ref<Engine::AnimationClip> m_clip_intro;
        Engine::Ref<Engine::AnimationClip> m_clip_pulse;
        TweenHelper::List m_tweens_speech;

        Engine::Ref<WidgetVorskPuppet> m_vorsk_puppet;
        PitchCharacter m_character = PitchCharacter::Invalid;
        /// Counts the shows, so that a puppet that arrives after the bubble moved on goes back to its pool.
        int m_show_count = 0;
    };

    /// A sector's investor leaves the pitch: the dialogue moved past that sector's out line.
    static inline Engine::Event<SectorID> on_out_phrase_shown_event;

    static void describe(Engine::TypeInfo<PitchBanterView>& type);

    bool IsShowingWinnerPhrase() const { return m_is_showing_winner_phrase; }
    bool HasMorePhrases() const;
    int PhraseIndex() const { return m_phrase_index; }
    const std::shared_ptr<BiddingPitch>& Pitch() const { return m_pitch; }
    /// Keeps a line up for the shortest time; none before the first populate.
    const CooldownVolatile* ShowNextCooldown() const { return m_show_next_cooldown ? &*m_show_next_cooldown : nullptr; }
    /// Swallows taps just after one that finished a line's text.
    const CooldownVolatile* TapCooldown() const { return m_tap_cooldown ? &*m_tap_cooldown : nullptr; }

    Engine::Task<> populate_async(std::shared_ptr<BiddingPitch> pitch);
    /// True while the dialogue goes on, also when the call is absorbed.
    bool show_next_phrase();
    /// A tap. False once the dialogue has ended.
    bool advance();
    bool are_speech_tweens_playing() const;
    void show_winner_phrase(VorskID winner);

    /// Called by the bubbles' clips at their cues.
    void start_vorsk_anim(PitchPosition position);
    void stop_vorsk_anim(PitchPosition position);

    SpeechBubble* get_speech_bubble(PitchPosition position);
    PitchPosition get_speech_bubble_position(const SpeechBubble* bubble) const;
    SpeechBubble& get_other_speech_bubble(const SpeechBubble* bubble);

    bool is_active(const Engine::RoutineHandle& handle) const override { return handle == m_show_phrase_routine; }
    void on_stop_all_coroutines() override { m_show_phrase_routine = {}; }

protected:
    void on_late_update() override;

private:
    Engine::Routine show_phrase_routine();
    Engine::Routine hide_backdrop_routine(float delay);
    Engine::Task<> attach_puppet_async(PitchPosition position, int show_count, Trel::ResourceID resource_id);
    const PhraseDefinition* get_phrase(int index) const;
    void show_backdrop();

    Engine::Ref<Engine::Animation> m_animation;
    std::vector<Engine::Ref<WidgetIcon>> m_icon_advisor;
    float m_min_phrase_duration = 0.5f;
    float m_tap_delay = 0.1f;
    Engine::Ref<Engine::SceneObject> m_display_backdrop;
    TweenHelper::List m_tweens_backdrop;
    Engine::Color m_color_vorsk_left = Engine::Color::WHITE;
    Engine::Color m_color_vorsk_right = Engine::Color::WHITE;
    SpeechBubble m_speech_bubble_left;
    SpeechBubble m_speech_bubble_right;

    std::shared_ptr<BiddingPitch> m_pitch;
    int m_phrase_index = -1;
    SpeechBubble* m_current_speech_bubble = nullptr;
    Engine::RoutineHandle m_show_phrase_routine;
    Engine::RoutineHandle m_hide_backdrop_routine;
    bool m_is_showing_winner_phrase = false;
    std::optional<CooldownVolatile> m_show_next_cooldown;
    std::optional<CooldownVolatile> m_tap_cooldown;
    /// The winner phrase, which no pitch holds.
    std::optional<PhraseDefinition> m_winner_phrase;
};

}  // namespace Trel
