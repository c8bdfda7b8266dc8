#pragma once

#include "engine/core/delegate.h"

namespace Engine {

/// What a routine or a task waits for: `co_await Wait::seconds(0.5f)`. A value, which any number may share.
class Wait {
public:
    enum class Kind { Frame, Seconds, RealSeconds, EndOfFrame, FixedUpdate, Until };

    /// Until the next frame.
    Wait() = default;

    static Wait frame() { return {}; }

    /// Scaled time; one frame at the least.
    static Wait seconds(float seconds) { return {Kind::Seconds, seconds}; }
    static Wait real_seconds(float seconds) { return {Kind::RealSeconds, seconds}; }
    static Wait end_of_frame() { return {Kind::EndOfFrame, 0}; }
    static Wait fixed_update() { return {Kind::FixedUpdate, 0}; }

    /// Asks once in each frame, from the next one on.
    static Wait until(Delegate<bool()> condition) {
        Wait wait(Kind::Until, 0);
        wait.m_condition = std::move(condition);
        return wait;
    }

    static Wait as_long_as(Delegate<bool()> condition) {
        return until([condition] { return !condition(); });
    }

    Kind WaitKind() const { return m_kind; }
    float Seconds() const { return m_seconds; }
    const Delegate<bool()>& Condition() const { return m_condition; }

    bool operator==(const Wait&) const = default;

private:
    Wait(Kind kind, float seconds) : m_kind(kind), m_seconds(seconds) {}

    Kind m_kind = Kind::Frame;
    float m_seconds = 0;
    Delegate<bool()> m_condition;
};

}  // namespace Engine
