#pragma once

#include <string>

namespace Engine {

/// The desktop's clipboard; without a window, one that only this process sees.
class Clipboard {
public:
    static std::string Text();
    static void set_text(const std::string& text);
};

}  // namespace Engine
