/*
 * Moves the tuning values of scroll views between the live view and the save store. Two stored
 * switches steer it: one turns the overrides on, the other makes CurrentSaveKey() answer with the
 * shared key. Components enter Settings() on creation, which is how switching the overrides on
 * reaches those that already exist.
 */
#include "ui/core/kit/apply_scroll_view_settings.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/format.h"
#include "engine/device/device.h"
#include "game/spine/saving/save_system.h"

namespace Trel {
namespace {

// A switch left on in the store still reads as off outside a debug build.
bool read_switch(std::string_view key) {
    return Engine::Device::IsDebugBuild() && SaveSystem::get_bool(key);
}

/// True when it has changed.
bool write_switch(std::string_view key, bool value) {
    // The build is checked on its own because read_switch() is false outside debug builds, and a
    // true would then pass as a change.
    if (!Engine::Device::IsDebugBuild() || read_switch(key) == value) return false;
    SaveSystem::set_bool(key, value);
    return true;
}

}  // namespace

template <class T>
T ApplyScrollViewSettings::Setting<T>::read(Key key) const {
    if constexpr (std::same_as<T, bool>) {
        return SaveSystem::get_bool(Engine::format(key_format, key), fallback);
    } else {
        return SaveSystem::get_float(Engine::format(key_format, key), fallback);
    }
}

template <class T>
void ApplyScrollViewSettings::Setting<T>::write(Key key, T value) const {
    if constexpr (std::same_as<T, bool>) {
        SaveSystem::set_bool(Engine::format(key_format, key), value);
    } else {
        SaveSystem::set_float(Engine::format(key_format, key), value);
    }
}

// The bodies of read() and write() are only in this file, while the header's inline functions call
// them from elsewhere; these lines provide both versions for the linker.
template struct ApplyScrollViewSettings::Setting<bool>;
template struct ApplyScrollViewSettings::Setting<float>;

void ApplyScrollViewSettings::describe(Engine::TypeInfo<ApplyScrollViewSettings>& type) {
    type.base<Engine::Component>().field("m_save_key", &ApplyScrollViewSettings::m_save_key);
}

std::map<std::string, Engine::Ref<ApplyScrollViewSettings>>& ApplyScrollViewSettings::Settings() {
    static std::map<std::string, Engine::Ref<ApplyScrollViewSettings>> s_settings;
    return s_settings;
}

bool ApplyScrollViewSettings::IsScrollViewOverridesEnabled() {
    return read_switch(SAVE_KEY_IS_SCROLL_VIEW_OVERRIDES_ENABLED);
}

void ApplyScrollViewSettings::set_is_scroll_view_overrides_enabled(bool is_enabled) {
    // Setting the same value again applies nothing, and switching off leaves the views with the
    // values they have.
    if (!write_switch(SAVE_KEY_IS_SCROLL_VIEW_OVERRIDES_ENABLED, is_enabled) || !is_enabled) return;
    for (const auto& [key, settings] : Settings()) {
        if (settings) settings->apply_settings();
    }
}

bool ApplyScrollViewSettings::IsScrollViewGlobalOverridesEnabled() {
    return read_switch(SAVE_KEY_IS_SCROLL_VIEW_GLOBAL_OVERRIDES_ENABLED);
}

void ApplyScrollViewSettings::set_is_scroll_view_global_overrides_enabled(bool is_enabled) {
    write_switch(SAVE_KEY_IS_SCROLL_VIEW_GLOBAL_OVERRIDES_ENABLED, is_enabled);
}

// One key stands for the whole set, since apply_settings() saves all twelve values together.
bool ApplyScrollViewSettings::has_scroll_view_save_data(Key key) {
    return SaveSystem::has_key(Engine::format(SAVE_KEY_FORMAT_SCROLL_VIEW_MOMENTUM_AMOUNT, key), SaveKeyType::Float);
}

std::string ApplyScrollViewSettings::CurrentSaveKey() const {
    return IsScrollViewGlobalOverridesEnabled() ? std::string(SAVE_KEY_GLOBAL) : m_save_key;
}

void ApplyScrollViewSettings::on_create() {
    if (m_save_key.empty()) return;
    m_scroll_view = Owner().get_component<View>();
    Settings()[m_save_key] = this;
    apply_settings();
}

void ApplyScrollViewSettings::apply_settings() {
    if (!m_scroll_view || !IsScrollViewOverridesEnabled()) return;
    const std::string key = CurrentSaveKey();
    // Asked once, before the loop: the first write creates the very key this looks for, and asking
    // again would make the other eleven load their fallbacks instead of saving the view's values.
    const bool has_save_data = has_scroll_view_save_data(key);
    const auto exchange = [&](const auto& setting) {
        auto& value = (*m_scroll_view).*setting.member;
        if (!has_save_data) return setting.write(key, value);
        value = setting.read(key);
    };
    std::apply([&](const auto&... settings) { (exchange(settings), ...); },
               std::tuple(MOMENTUM_AMOUNT, DAMPEN_STRENGTH, WHEEL_FACTOR, SMOOTH_DRAG_START, LOW_MOMENTUM_LERP_FACTOR,
                          LOW_MOMENTUM_MULTIPLIER, LOW_MOMENTUM_THRESHOLD, MOMENTUM_CUTOFF, MOMENTUM_LERP_FACTOR,
                          MOMENTUM_MULTIPLIER, MOMENTUM_RESET_MOMENTUM_MIN, MOMENTUM_RESET_OFFSET_MIN));
}

}  // namespace Trel
