/*
 * Supplies the clips for sound items, each kind from its own source: a fixed clip, a random pick,
 * a loaded resource or a rotating list. AudioClipAsync answers a handle in each case, so a caller
 * can treat a clip at hand like one that is still loading.
 */
#include "ui/core/sound/sound_items.h"

#include "engine/assets/catalogue/operations.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/data/list_extensions.h"
#include "game/content/resources/resource_manager.h"

namespace Trel {

using namespace Engine;

void SoundItemBase::describe(TypeInfo<SoundItemBase>& type) {
    type.base<Component>()
        .field("m_audio_clip", &SoundItemBase::m_audio_clip)
        .field("m_volume", &SoundItemBase::m_volume);
}

SoundItemBase::ClipHandle SoundItemBase::AudioClipAsync() {
    // The finished handle is reused while it is valid, so a later change of m_audio_clip goes
    // unseen.
    if (!m_audio_clip_handle.IsValid()) m_audio_clip_handle = Operations::completed(m_audio_clip);
    return m_audio_clip_handle;
}

void SoundItem::describe(TypeInfo<SoundItem>& type) {
    type.base<SoundItemBase>()
        .field("m_sound_type", &SoundItem::m_sound_type)
        .field("m_delay_between_plays", &SoundItem::m_delay_between_plays)
        .field("m_pause_with_world", &SoundItem::m_pause_with_world);
}

void SoundItemRandom::describe(TypeInfo<SoundItemRandom>& type) {
    type.base<SoundItem>().field("m_audio_clips", &SoundItemRandom::m_audio_clips);
}

SoundItemBase::ClipHandle SoundItemRandom::AudioClipAsync() {
    // Each call picks anew, so two calls in a row may answer different clips.
    return Operations::completed(Ostrik::ListExtensions::get_random_entry(m_audio_clips));
}

void SoundItemResource::describe(TypeInfo<SoundItemResource>& type) {
    type.base<SoundItem>().field("m_resource_id", &SoundItemResource::m_resource_id);
}

SoundItemBase::ClipHandle SoundItemResource::AudioClipAsync() {
    if (!m_audio_clip_handle.IsValid()) m_audio_clip_handle = ResourceManager::load_async<AudioClip>(m_resource_id);
    return m_audio_clip_handle;
}

void SoundItemSequential::describe(TypeInfo<SoundItemSequential>& type) {
    type.base<SoundItemBase>().field("m_audio_clips", &SoundItemSequential::m_audio_clips);
}

SoundItemBase::ClipHandle SoundItemSequential::AudioClipAsync() {
    // The modulo wraps the growing index: with three clips, four calls give clips 0, 1, 2 and 0.
    // The test for an empty list also keeps the modulo from dividing by zero.
    return Operations::completed(m_audio_clips.empty() ? Ref<AudioClip>()
                                                       : m_audio_clips[m_index++ % m_audio_clips.size()]);
}

}  // namespace Trel
