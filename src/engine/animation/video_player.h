#pragma once

#include "engine/assets/template.h"
#include "engine/core/event.h"
#include "engine/core/reflection/type.h"

namespace Engine {

class Animation;
class RenderTexture;

/// A "video": an animated template and how long it runs, written as XML under videos/.
class VideoClip : public Asset {
public:
    static const AssetKind KIND;

    static void describe(TypeInfo<VideoClip>& type);

    float Length() const { return m_length; }

private:
    friend class VideoPlayer;

    Ref<Template> m_scene;
    float m_length = 0;
    Color m_background = Color::BLACK;
};

/// Plays a `VideoClip` into a texture, which a `KitTexture` on the same object is given. Disabling it stops it.
class VideoPlayer : public Component {
public:
    static void describe(TypeInfo<VideoPlayer>& type);

    const Ref<VideoClip>& Clip() const { return m_clip; }
    /// Another clip stops it.
    void set_clip(Ref<VideoClip> clip);

    bool IsLooping() const { return m_is_looping; }
    void set_is_looping(bool is_looping) { m_is_looping = is_looping; }
    Ref<RenderTexture> TargetTexture();

    /// Shows the first picture, at once.
    void prepare();
    bool IsPrepared() const { return m_is_prepared; }

    /// Goes on after a pause, and starts afresh after the end.
    void play();
    /// Holds the time and the scene's `Animation`s.
    void pause();
    /// Back to unprepared. The texture keeps its last picture.
    void stop();
    bool IsPlaying() const { return m_is_playing; }

    /// In seconds, both. The length is 0 without a clip.
    double Time() const { return m_time; }
    double Length() const { return m_clip ? m_clip->Length() : 0; }

    /// Raised at each end of the clip. A missing or faulty clip ends too, so that nobody waits for ever.
    Event<> on_loop_point_event;

protected:
    void on_create() override;
    void on_update() override;
    void on_disable() override { stop(); }

private:
    void build_stage();

    Ref<VideoClip> m_clip;
    Vec2 m_size{1080, 1920};
    bool m_is_looping = false;

    std::shared_ptr<RenderTexture> m_target;
    Ref<SceneObject> m_stage;
    std::vector<Ref<Animation>> m_held;
    double m_time = 0;
    bool m_is_prepared = false;
    bool m_is_playing = false;
};

}  // namespace Engine
