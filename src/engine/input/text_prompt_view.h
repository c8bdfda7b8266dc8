#pragma once

#include "engine/script/script_targets.h"

namespace Engine {

class Canvas;

/// Shows the open text prompt in a bar at the bottom of the window, where a phone has its keyboard.
class TextPromptView : public TargetSource {
public:
    TextPromptView();

    void list_visible(std::vector<VisibleThing>& things) const override;
    std::optional<TapHit> hit_test(Vec2) const override { return std::nullopt; }

private:
    void draw(Canvas& canvas);
};

}  // namespace Engine
