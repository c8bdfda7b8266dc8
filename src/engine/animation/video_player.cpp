/*
 * Plays a template as if it were a film: a stage under the owner holds an instance of it and a
 * camera that draws into a texture. `prepare` builds the stage and holds its animations, `play`
 * lets them go, `on_update` counts the time and `stop` throws the stage away. The texture outlives
 * the stage, so whoever shows it need not be given a new one.
 */
#include "engine/animation/video_player.h"

#include "engine/animation/animation.h"
#include "engine/assets/binder.h"
#include "engine/assets/content_files.h"
#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_texture.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

std::shared_ptr<Asset> make_video(const std::string& file) {
    const Markup element = ContentFiles::read_markup(file);
    if (element.tag != "Video") throw ContentError(element.place, "expected <Video>");
    element.require("scene");

    const auto clip = Types::of<VideoClip>().create<VideoClip>();
    Binder binder;
    Instance::of(*clip).read(element, binder);
    // A length of NaN is refused here too.
    if (!(clip->Length() > 0)) throw ContentError(element.place, "a video needs a length above 0");
    return clip;
}

}  // namespace

const AssetKind VideoClip::KIND{".video", {{"videos/", ".xml"}}, &make_video};

void VideoClip::describe(TypeInfo<VideoClip>& type) {
    type.field("scene", &VideoClip::m_scene)
        .field("length", &VideoClip::m_length)
        .field("background", &VideoClip::m_background);
}

void VideoPlayer::describe(TypeInfo<VideoPlayer>& type) {
    type.base<Component>()
        .field("clip", &VideoPlayer::m_clip)
        .field("size", &VideoPlayer::m_size)
        .field("loops", &VideoPlayer::m_is_looping);
}

void VideoPlayer::set_clip(Ref<VideoClip> clip) {
    if (clip == m_clip) return;
    stop();
    m_clip = std::move(clip);
}

Ref<RenderTexture> VideoPlayer::TargetTexture() {
    if (!m_target) m_target = std::make_shared<RenderTexture>(m_size);
    return m_target;
}

void VideoPlayer::prepare() {
    // Set before the building, so a stage that fails to build is not tried again until `stop`.
    if (std::exchange(m_is_prepared, true)) return;
    if (m_clip) run_guarded([this] { build_stage(); });
    pause();
}

void VideoPlayer::build_stage() {
    // Only its own camera sees it: that one looks at the stage from within, where the scale does not count.
    m_stage = SceneObject::create("Video", &Owner());
    m_stage->set_layer(Layers::declare("Video"));
    m_stage->set_local_scale(Vec3(0));

    const auto camera = SceneObject::create("Camera", m_stage)->add_component<Camera>();
    camera->set_target_texture(TargetTexture());
    camera->set_background(m_clip->m_background);
    m_clip->m_scene->instantiate(m_stage)->set_active(true);
}

void VideoPlayer::play() {
    // At the end this discards the stage, and `prepare` builds a fresh one; after a pause midway
    // the stage is kept.
    if (m_time >= Length()) stop();
    prepare();
    // Has to follow `prepare`, whose `pause` clears the flag.
    m_is_playing = true;
    for (const auto& animation : std::exchange(m_held, {})) {
        if (animation) animation->set_is_enabled(true);
    }
}

void VideoPlayer::pause() {
    m_is_playing = false;
    if (!m_stage) return;
    for (const auto& animation : m_stage->get_components_in_children<Animation>()) {
        // An animation that was already switched off stays out of `m_held`, so `play` does not
        // switch it on.
        if (!animation->IsEnabled()) continue;
        animation->set_is_enabled(false);
        m_held.push_back(animation);
    }
}

void VideoPlayer::stop() {
    if (const auto stage = std::exchange(m_stage, nullptr)) {
        stage->set_active(false);
        stage->destroy();
    }
    m_held.clear();
    m_time = 0;
    m_is_prepared = m_is_playing = false;
}

void VideoPlayer::on_create() {
    if (const auto screen = Owner().get_component<KitTexture>()) screen->set_main_texture(TargetTexture());
}

void VideoPlayer::on_update() {
    if (!m_is_playing) return;
    // With a length of 2, time 1.99 and a step of 0.05 end at 2, and a loop starts again from 0,
    // not from 0.04.
    m_time = std::min(m_time + FrameTime::Delta(), Length());
    if (m_time < Length()) return;

    if (m_is_looping) {
        play();
    } else {
        pause();
    }
    // Raised last, so a handler that calls `stop` or `set_clip` is not overruled by the restart
    // above.
    on_loop_point_event.raise();
}

}  // namespace Engine
