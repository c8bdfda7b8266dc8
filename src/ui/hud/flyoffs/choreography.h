#pragma once

#include "game/content/resources/resource_base.h"
#include "game/content/resources/sound_type.h"
#include "ui/hud/flyoffs/bezier_path.h"

namespace Engine {
class Atlas;
class KitLabel;
class KitTweener;
}  // namespace Engine

namespace Trel {

class WidgetIcon;

/// One timed motion: it waits, shows, flies its path and lands. Its children play alongside it.
class Choreography : public ResourceBase {
public:
    /// One play.
    struct Options {
        /// Keeps its own `SubOptions` when `other` has none.
        void copy(const Options& other);
        void reset() { *this = {}; }

        Trel::BezierPath::Options BezierOptions;
        /// For the child of the same index.
        std::vector<Options> SubOptions;
        Engine::Ref<Engine::Atlas> Atlas;
        Trel::ResourceID WidgetID;
        std::string SpriteName;
        std::string Text;
        /// Above 0 it replaces the template's.
        float ShowDelay = 0;
        bool HideTargetAfterLand = false;
        bool DestroyOnFinish = false;
    };

    static inline Engine::Event<Engine::Ref<Choreography>> on_finished_event;
    static inline Engine::Event<Engine::Ref<Choreography>> on_destroy_event;

    static void describe(Engine::TypeInfo<Choreography>& type);

    Trel::BezierPath& BezierPath() const { return Engine::deref(m_bezier); }
    /// It, or any child.
    bool IsPlaying() const;
    /// The text of the present play; empty once it has finished.
    const std::string& PlayedText() const { return m_options.Text; }

    virtual void play(const Options& options);
    void play() { play(Options(m_options)); }
    /// These two start from fresh options: what the last play gave its children is dropped.
    void play(const Trel::BezierPath::Options& bezier_options);
    void play(Engine::Action<> on_bezier_finished_listener);

    void reset_to_begining(const Options& options);
    void reset_to_begining();
    /// Jumps to the end; the path's listeners still hear of its arrival.
    void skip();

    /// With the present options. The path tweens run during the flight, and do not count.
    float calculate_duration() const;
    bool contains(const Engine::Ref<Engine::KitTweener>& tween) const;

    bool is_active(const Engine::RoutineHandle& handle) const override { return handle && handle == m_wait; }

protected:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    virtual void add_listeners();
    virtual void remove_listeners();
    virtual void on_show();
    /// False while a child still plays.
    virtual bool on_finished();

    /// The wait of the present play before it shows.
    float ShowDelay() const { return m_options.ShowDelay > 0 ? m_options.ShowDelay : m_show_delay; }

    SoundType m_on_bezier_play_sound = SoundType::Invalid;
    Engine::Ref<WidgetIcon> m_icon;

private:
    using Tweens = std::vector<Engine::Ref<Engine::KitTweener>>;

    void show_contents();
    void randomize_target();
    Engine::Routine show_routine();
    void play_path();
    void on_bezier_finished();
    Engine::Routine land_routine(float duration);
    void on_finished_listener(const Engine::Ref<Choreography>& finished);
    void on_destroy_listener(const Engine::Ref<Choreography>& destroyed);

    SoundType m_on_bezier_finish_sound = SoundType::Invalid;
    Engine::Ref<Trel::BezierPath> m_bezier;
    Engine::Ref<Engine::KitLabel> m_label;
    Engine::Ref<Engine::SceneObject> m_widget_attach;
    float m_show_delay = 0;
    bool m_hide_target_after_land = false;
    Tweens m_tweens_show, m_tweens_path, m_tweens_land;
    std::vector<Engine::Ref<Choreography>> m_sub_choreography;
    /// No random scale while either is 1.
    float m_min_scale = 1, m_max_scale = 1;
    /// Degrees; the roll straightens out in flight.
    float m_random_rotation = 0;

    Options m_options;
    /// The wait before the path, or the one after it.
    Engine::RoutineHandle m_wait;
    float m_roll = 0;
    bool m_is_playing = false;
};

}  // namespace Trel
