/*
 * Plays sound effects through two pools of audio sources, one for looping sounds and one for the
 * rest. setup must run first, since it fills the item table and the pools. A request looks up its
 * item, asks for the clip and starts a routine, which waits for the delay and the load, takes a
 * channel and plays. Volume and mute reach the channels of both pools, while a stop or a world
 * pause picks them by the item they last played.
 */
#include "ui/core/sound/sound_manager.h"

#include "engine/async/frame_time.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/kit_tools.h"
#include "engine/render/camera.h"
#include "framework/services/session/session_manager.h"
#include "game/spine/main/main.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/sound/sound_items.h"

namespace Trel {
namespace {

using namespace Engine;

constexpr float DEFAULT_VOLUME_SFX = 0.4f;

template <class Event, class Listener>
void listen(Event& event, Listener* listener) {
    // Unsubscribing first keeps a repeated setup from registering the listener twice and having it
    // run twice for one event.
    event.unsubscribe(listener);
    event.subscribe(listener);
}

}  // namespace

void SoundManager::describe(TypeInfo<SoundManager>& type) {
    type.base<Component>()
        .field("m_sources", &SoundManager::m_sources)
        .field("m_sources_looping", &SoundManager::m_sources_looping)
        .field("m_music_source", &SoundManager::m_music_source)
        .field("m_music_fade_in_curve", &SoundManager::m_music_fade_in_curve)
        .field("m_music_fade_in_duration", &SoundManager::m_music_fade_in_duration)
        .field("m_music_fade_out_curve", &SoundManager::m_music_fade_out_curve)
        .field("m_music_fade_out_duration", &SoundManager::m_music_fade_out_duration)
        .field("m_music_ducking_curve", &SoundManager::m_music_ducking_curve)
        .field("m_music_ducking_duration", &SoundManager::m_music_ducking_duration)
        .field("m_music_lifting_curve", &SoundManager::m_music_lifting_curve)
        .field("m_music_lifting_duration", &SoundManager::m_music_lifting_duration)
        .field("m_music_ducked_modifier", &SoundManager::m_music_ducked_modifier)
        .field("m_volume_music_multiplier", &SoundManager::m_volume_music_multiplier)
        .field("m_volume_sfx_multiplier", &SoundManager::m_volume_sfx_multiplier);
}

void SoundManager::setup() {
    listen(TimeManager::on_pause_event, &on_pause_listener);
    listen(TimeManager::on_unpause_event, &on_unpause_listener);
    listen(Ostrik::SessionManager::OnApplicationPauseEvent(), &on_application_pause_listener);
    listen(Ostrik::SessionManager::OnApplicationResumeEvent(), &on_application_resume_listener);
    // The sounds are heard where the main camera is.
    if (const auto& camera = Main::Camera()) Data()->Owner().set_position(camera->Owner().Position());

    for (const auto& item : Data()->Owner().get_components_in_children<SoundItem>()) {
        // Of two items with the same type, the one found later replaces the other.
        if (item->SoundType() != SoundType::Invalid) s_sounds[item->SoundType()] = item;
    }
    // Emptying the pools first keeps a repeated setup from listing the same sources twice.
    s_audio_sources.clear();
    s_audio_sources_looping.clear();
    for (const Source& source : Data()->m_sources) s_audio_sources.push_back({source});
    for (const Source& source : Data()->m_sources_looping) s_audio_sources_looping.push_back({source});

    Data()->m_music_source->set_volume(VolumeMusicInternal());
    refresh_volume_sfx();
    restore_audio();
}

template <class Visit>
void SoundManager::for_each_channel(Visit visit) {
    for (Pool* pool : {&s_audio_sources_looping, &s_audio_sources}) std::ranges::for_each(*pool, visit);
}

float SoundManager::VolumeSFX() {
    return SaveSystem::get_float(VOLUME_SFX_SAVE_KEY, DEFAULT_VOLUME_SFX);
}

void SoundManager::set_volume_sfx(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Clamping comes before this test, so a request for 1.7 at a saved volume of 1 counts as
    // unchanged and writes nothing.
    if (volume == VolumeSFX()) return;
    SaveSystem::set_float(VOLUME_SFX_SAVE_KEY, volume);
    refresh_volume_sfx();
}

void SoundManager::refresh_volume_sfx() {
    for_each_channel([](Channel& channel) { channel.source->set_volume(VolumeSFXInternal()); });
    KitTools::set_sound_volume(VolumeSFXInternal());
}

void SoundManager::set_is_muted(bool is_muted) {
    for_each_channel([is_muted](Channel& channel) { channel.source->set_is_muted(is_muted); });
    Data()->m_music_source->set_is_muted(is_muted);
    // The kit is muted through its volume, so unmuting has to work the value out again from the
    // saved setting.
    KitTools::set_sound_volume(is_muted ? 0 : VolumeSFXInternal());
}

Ref<SoundItem> SoundManager::get_sound(SoundType sound_type) {
    const auto found = s_sounds.find(sound_type);
    return found == s_sounds.end() ? nullptr : found->second;
}

SoundManager::Source SoundManager::get_audio_source(SoundType sound_type, bool looping) {
    for (const Channel& channel : looping ? s_audio_sources_looping : s_audio_sources) {
        if (channel.item && channel.item->SoundType() == sound_type) return channel.source;
    }
    return nullptr;
}

float SoundManager::get_duration(SoundType sound_type) {
    const auto item = get_sound(sound_type);
    if (!item) return 0;
    // For an item that loads on demand, this call also starts the load, so a later call can answer
    // the real length.
    const auto clip = item->AudioClipAsync().Result();
    return clip ? clip->Length() : -1;
}

float SoundManager::get_default_volume(SoundType sound_type) {
    const auto item = get_sound(sound_type);
    return item ? item->Volume() : 0;
}

void SoundManager::play_sound(SoundType sound_type, float delay) {
    request_sound(sound_type, delay, false);
}

void SoundManager::play_sound_looping(SoundType sound_type, bool unique, float delay) {
    request_sound(sound_type, delay, true, unique);
}

void SoundManager::request_sound(SoundType sound_type, float delay, bool looping, bool unique) {
    // This covers only the moment of the request. The routine looks at the clock again after its
    // waits, for items that pause with the world.
    if (TimeManager::IsPaused()) return;
    // The type alone is not enough, because a channel keeps its item after the sound has ended.
    if (unique && std::ranges::any_of(s_audio_sources_looping, [sound_type](const Channel& channel) {
            return channel.item && channel.item->SoundType() == sound_type && channel.source->IsPlaying();
        }))
        return;
    const auto item = get_sound(sound_type);
    if (!item) return;
    // The clip is asked for before the delay starts, so loading and waiting overlap.
    auto clip = item->AudioClipAsync();
    if (!clip.IsValid()) return;
    // Requests do not cancel one another: the slot only keeps the latest.
    s_coroutine_play_sound = Data()->start_routine(play_sound_routine(item, std::move(clip), delay, looping));
}

Routine SoundManager::play_sound_routine(Ref<SoundItem> item, SoundItem::ClipHandle clip, float delay, bool looping) {
    if (delay > 0) co_await TimeHelper::get_yield(delay);
    // The gap is tested after the delay and counts from the start of the last play. With a gap of
    // 0.5, a play at 10.0 blocks one at 10.3 and lets one at 10.6 through. An item that has not
    // played yet holds minus infinity and passes.
    if (item->DelayBetweenPlays() > 0 && FrameTime::Time() - item->LastPlayTime < item->DelayBetweenPlays()) co_return;
    // The source is chosen once the clip is there: two requests that waited for their clips would take the same one.
    if (!clip.IsDone()) co_await clip;

    Pool& pool = looping ? s_audio_sources_looping : s_audio_sources;
    // The pointer leads into the pool's vector, which moves its channels when it grows. No
    // co_await may come between here and the last use of the channel, or another routine could
    // grow the pool meanwhile.
    Channel* channel = get_next_available_audio_source(pool);
    if (!channel) co_return;

    *channel = {channel->source, item};
    AudioSource& source = *channel->source;
    source.stop();
    source.set_is_looping(looping);
    source.set_clip(clip.Result());
    // An item volume of 0.5, a player's volume of 0.4 and a multiplier of 0.5 give 0.1.
    source.set_volume(item->Volume() * VolumeSFXInternal());
    // The clock may have stopped during the waits. Leaving before LastPlayTime is set means that a
    // sound nobody heard does not hold back the next one.
    if (item->PauseWithWorld() && TimeManager::IsPaused()) co_return;
    item->LastPlayTime = FrameTime::Time();
    source.set_time(0);
    source.play();
}

// A silent source is preferred. If all are playing, the pool grows until it reaches
// MAX_NUM_AUDIO_SOURCE, and from then on the channel with the shortest clip is taken over, which
// spares the long sounds. An empty pool answers null, as a new source is added to the object that
// owns the first one.
SoundManager::Channel* SoundManager::get_next_available_audio_source(Pool& pool) {
    if (pool.empty()) return nullptr;
    const auto free = std::ranges::find_if(pool, [](const Channel& channel) { return !channel.source->IsPlaying(); });
    if (free != pool.end()) return &*free;
    if (pool.size() >= MAX_NUM_AUDIO_SOURCE)
        return &*std::ranges::min_element(pool, {},
                                          [](const Channel& channel) { return channel.source->Clip()->Length(); });

    const Source added = pool.front().source->Owner().add_component<AudioSource>();
    // Without this, a source added while everything is muted would be heard.
    added->set_is_muted(pool.front().source->IsMuted());
    return &pool.emplace_back(Channel{added});
}

void SoundManager::stop_sound(SoundType sound_type) {
    for_each_channel([sound_type](Channel& channel) {
        // A sound can be stopped while it is held by a world pause. Taking its clip away leaves
        // nothing for the later resume to play, which a mere stop would not ensure.
        if (channel.item && channel.item->SoundType() == sound_type) channel.source->set_clip(nullptr);
    });
}

void SoundManager::hold(const Source& source) {
    s_audio_source_pause_times[source.get()] = source->Time();
    source->pause();
}

void SoundManager::resume(const Source& source) {
    const auto held = s_audio_source_pause_times.find(source.get());
    // Only held sources have an entry, so unpausing does not restart sounds that had already
    // ended.
    if (held == s_audio_source_pause_times.end()) return;
    const float length = source->Clip() ? source->Clip()->Length() : 0;
    // A clip of 2 seconds held at 2.0 goes on from 1.99. Without a clip the length is 0, and the
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    source->set_time(std::clamp(held->second, 0.0f, std::max(length - PAUSE_TIME_END_MARGIN, 0.0f)));
    s_audio_source_pause_times.erase(held);
    source->play();
}

void SoundManager::on_pause_listener() {
    for_each_channel([](Channel& channel) {
        if (channel.item && channel.item->PauseWithWorld() && channel.source->Clip() && channel.source->IsPlaying())
            hold(channel.source);
    });
}

void SoundManager::on_unpause_listener() {
    for_each_channel([](Channel& channel) {
        if (channel.item && channel.item->PauseWithWorld()) resume(channel.source);
    });
}

bool SoundManager::is_active(const RoutineHandle& handle) const {
    // The handle is tested first because an empty one would otherwise match an empty slot.
    return (handle && (handle == s_coroutine_play_sound || handle == s_coroutine_play_music ||
                       handle == s_coroutine_transition_music || handle == s_wait_to_adjust_music)) ||
           ManagerSingleton::is_active(handle);
}

void SoundManager::on_stop_all_coroutines() {
    ManagerSingleton::on_stop_all_coroutines();
    // Emptied slots keep is_active from reporting routines that have been stopped.
    s_coroutine_play_sound = s_coroutine_play_music = s_coroutine_transition_music = s_wait_to_adjust_music = {};
}

}  // namespace Trel
