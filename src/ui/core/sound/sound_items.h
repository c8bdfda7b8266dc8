#pragma once

#include "engine/assets/catalogue/async_handle.h"
#include "engine/audio/audio_clip.h"
#include "framework/foundation/runtime/validation_behavior.h"
#include "game/content/resources/resource_id.h"
#include "game/content/resources/sound_type.h"

namespace Trel {

using SoundID = ResourceIDT<Engine::AudioClip>;

/// A clip and its share of the volume. The kinds differ in where the clip comes from.
class SoundItemBase : public Ostrik::ValidationBehavior {
public:
    using ClipHandle = Engine::LoadHandle<Engine::AudioClip>;

    static void describe(Engine::TypeInfo<SoundItemBase>& type);

    virtual ClipHandle AudioClipAsync();
    float Volume() const { return m_volume; }
    void set_volume(float volume) { m_volume = volume; }

    /// In frame time.
    double LastPlayTime = -std::numeric_limits<double>::infinity();

protected:
    ClipHandle m_audio_clip_handle;

private:
    Engine::Ref<Engine::AudioClip> m_audio_clip;
    float m_volume = 1;
};

/// The kind that can stand in the sound manager's table.
class SoundItem : public SoundItemBase {
public:
    static void describe(Engine::TypeInfo<SoundItem>& type);

    Trel::SoundType SoundType() const { return m_sound_type; }
    float DelayBetweenPlays() const { return m_delay_between_plays; }
    /// It pauses with the game clock.
    bool PauseWithWorld() const { return m_pause_with_world; }

private:
    Trel::SoundType m_sound_type = Trel::SoundType::Invalid;
    float m_delay_between_plays = 0;
    bool m_pause_with_world = false;
};

class SoundItemRandom : public SoundItem {
public:
    static void describe(Engine::TypeInfo<SoundItemRandom>& type);

    ClipHandle AudioClipAsync() override;

private:
    std::vector<Engine::Ref<Engine::AudioClip>> m_audio_clips;
};

/// Loads its clip when first asked, and keeps it.
class SoundItemResource : public SoundItem {
public:
    static void describe(Engine::TypeInfo<SoundItemResource>& type);

    ClipHandle AudioClipAsync() override;

private:
    SoundID m_resource_id;
};

/// Hands out its clips in turn.
class SoundItemSequential : public SoundItemBase {
public:
    static void describe(Engine::TypeInfo<SoundItemSequential>& type);

    ClipHandle AudioClipAsync() override;

private:
    std::vector<Engine::Ref<Engine::AudioClip>> m_audio_clips;
    std::size_t m_index = 0;
};

}  // namespace Trel
