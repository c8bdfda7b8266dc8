#pragma once

namespace Ostrik {

/// Conditions on split tests, the platform and the player's demographics.
class RemoteConfigFn {
public:
    static void register_functions();

private:
    static inline bool s_is_initialized = false;
};

/// Conditions on the device's local date.
class DateTimeFn {
public:
    static void register_functions();

private:
    static inline bool s_is_initialized = false;
};

/// `min`, `max` and `lerp`.
class ExpressionDefaultFn {
public:
    static void register_functions();

private:
    static inline bool s_is_initialized = false;
};

}  // namespace Ostrik
