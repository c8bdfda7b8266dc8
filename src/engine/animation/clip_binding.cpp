/*
 * Looks up once what a clip's names stand for, then writes track values to those targets and calls
 * event methods whenever asked. The constructor fills `m_targets` and `m_calls` so that index i
 * belongs to track or event i of the clip, and both later methods lean on that pairing. An entry
 * that could not be resolved keeps its place, so the others do not shift.
 */
#include "engine/animation/clip_binding.h"

#include "engine/assets/binder.h"
#include "engine/core/console.h"

namespace Engine {
namespace {

using Subject = ClipTrack::Subject;

template <class Link>
void resolve(SceneObject& origin, const Markup::Attribute& attribute, const Link& link) {
    try {
        Binder binder;
        binder.set_origin(&origin);
        link(FieldInput::of(attribute, binder));
        // The takers given to `link` hold references to locals of the constructor's loop, so the
        // queued lookups have to run here, before `resolve` returns.
        binder.finish();
    } catch (const ContentError& error) {
        Console::error(fmt::format("{} (played on {})", error.what(), origin.Path()));
    }
}

// `set_value` casts without a check, so it is this test that keeps a target of the wrong class out
// of `m_targets`.
bool fits(const ClipTrack& track, Object& candidate) {
    if (track.subject != Subject::Field) return dynamic_cast<SceneObject*>(&candidate);
    const Type* type = Instance::of(candidate).type;
    return type && type->is_a(*track.component_class);
}

void set_value(const ClipTrack& track, Object& target, const std::any& value) {
    if (track.subject == Subject::Field) {
        track.field->set(Instance::of(target), value);
        return;
    }
    auto& object = static_cast<SceneObject&>(target);
    switch (track.subject) {
        case Subject::Position:
            // A position track holds only x and y; z is read back from the object and stays as it
            // was.
            return object.set_local_position({std::any_cast<Vec2>(value), object.LocalPosition().z});
        case Subject::Rotation: return object.set_local_euler_angles(std::any_cast<Vec3>(value));
        case Subject::Scale: return object.set_local_scale(std::any_cast<Vec3>(value));
        default: return object.set_active(std::any_cast<bool>(value));
    }
}

}  // namespace

ClipBinding::ClipBinding(Ref<AnimationClip> clip, SceneObject& origin)
    : m_clip(std::move(clip)), m_targets(m_clip->Tracks().size()), m_calls(m_clip->Events().size()) {
    for (size_t index = 0; index < m_targets.size(); ++index) {
        const ClipTrack& track = m_clip->Tracks()[index];
        resolve(origin, track.path, [&](const FieldInput& path) {
            const std::string wanted(track.component_class ? track.component_class->Name() : "object");
            path.context.link(path, wanted, [&](Object& candidate) {
                if (fits(track, candidate)) m_targets[index] = &candidate;
                return static_cast<bool>(m_targets[index]);
            });
        });
    }
    for (size_t index = 0; index < m_calls.size(); ++index) {
        resolve(origin, m_clip->Events()[index].call, [&](const FieldInput& call) { m_calls[index].read_field(call); });
    }
}

void ClipBinding::apply(float time) const {
    for (size_t index = 0; index < m_targets.size(); ++index) {
        const ClipTrack& track = m_clip->Tracks()[index];
        if (m_targets[index]) set_value(track, *m_targets[index], track.value_at(time));
    }
}

void ClipBinding::call_events_at(float time) const {
    for (size_t index = 0; index < m_calls.size(); ++index) {
        // Compares for equality, so the caller has to pass the event's own time: 0.51 does not
        // call an event at 0.5.
        if (m_clip->Events()[index].time == time) run_guarded(m_calls[index]);
    }
}

}  // namespace Engine
