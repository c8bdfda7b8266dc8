#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_name.h"

namespace Trel {

/// The loading tips, the printable names of classes, and a few shared texts.
class StringCache {
public:
    static constexpr std::string_view ERROR_TODO = "TODO";
    static constexpr std::string_view DEBUG_TITLE_IRON_SOURCE_OFFERWALL = "Currency Advisor Offer Wall";
    static constexpr std::string_view DEBUG_TITLE_TAPJOY_OFFERWALL = "Currency Premium Offer Wall";
    static constexpr std::string_view DEBUG_TITLE_VIDEO_AD = "Video Ad";
    static constexpr std::string_view DEBUG_DESCRIPTION_OFFERWALL = "Did you complete\nan offer?";
    static constexpr std::string_view DEBUG_DESCRIPTION_VIDEO_AD = "Did you watch\nthe video ad?";

    /// Reads the tips in the current language.
    static void setup();

    /// Never the same tip twice in a row.
    static std::string get_loading_screen_string();

    static const std::string& get_string(std::type_index type) { return Engine::type_name(type); }

    template <class T>
    static const std::string& get_string() {
        return get_string(typeid(T));
    }

private:
    static inline std::vector<std::string> s_loading_text;
    static inline int s_loading_string_index = -1;
};

}  // namespace Trel
