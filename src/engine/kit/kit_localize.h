#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Engine {

/// Numbers the values that texts can take from the shared cache.
enum class LocalizationCacheType : int {};

/// Gives the label or sprite on its object the text of a key with parameters. A plain key needs only the label's own.
class KitLocalize : public Component {
public:
    static void describe(TypeInfo<KitLocalize>& type);

    static void invoke_localization_cache_changed_event() { on_localization_cache_changed_event.raise(); }

    void OnLocalize();
    /// For a sprite it is the sprite's name. An empty one changes nothing.
    void set_value(const std::string& text);
    void build_params();

    std::string key;

    static inline std::map<LocalizationCacheType, std::string> s_cache;
    static inline Event<> on_localization_cache_changed_event;

protected:
    void on_start() override;
    void on_enable() override;
    void on_destroy() override;

private:
    std::string resolve_param(std::size_t index) const;
    void on_localization_cache_changed_listener();

    std::vector<std::string> m_params;
    std::vector<std::string> m_params_key;
    std::vector<int> m_params_enum;
    std::vector<std::string> m_params_cached;
    bool mStarted = false;
};

}  // namespace Engine
