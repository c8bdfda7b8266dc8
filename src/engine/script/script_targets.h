#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace Engine {

/// Something that the player can see now.
struct VisibleThing {
    /// Names from the root down, apart by '/'.
    std::string path;
    /// As it reads on screen, without mark-up.
    std::string text;
    /// The part that is not clipped away, in window pixels from the top left.
    Rect rect;
    /// What takes taps for it: itself, or for a caption its button, be that locked or not. Only ever compared.
    const void* receiver = nullptr;
    /// For a text, how tall its capital letters are drawn, in window pixels; 0 for anything else.
    float letter_height = 0;
};

/// Where a tap ends.
struct TapHit {
    std::string path;
    /// Null when the tap is swallowed, as by a locked button or a blocker.
    const void* receiver = nullptr;
};

/// A system that shows things and takes taps, as a script sees it.
class TargetSource : public Tracked {
public:
    virtual ~TargetSource() = default;

    virtual void list_visible(std::vector<VisibleThing>& things) const = 0;
    /// By the same test as a real tap. Nothing when the tap goes on to the sources behind.
    virtual std::optional<TapHit> hit_test(Vec2 window_point) const = 0;
};

/// From back to front.
enum class TargetLayer { World, Widgets, Overlay, Modal };

/// Finds what a script names among all that the sources show.
class ScriptTargets {
public:
    /// Lasts as long as the source. Within a layer, a later source is in front.
    static void add_source(Ref<TargetSource> source, TargetLayer layer);

    /// All that lies in the window, cut to it.
    static std::vector<VisibleThing> list_visible();
    /// Those whose path ends in these whole names. An object that shows nothing itself is as large as what it holds.
    static std::vector<VisibleThing> find_path(const std::string& path_end);
    /// Those with just this text; a line break counts as a blank.
    static std::vector<VisibleThing> find_text(const std::string& text);

    static std::optional<TapHit> hit_test(Vec2 window_point);
    /// Whether a tap on its centre would reach it.
    static bool is_tappable(const VisibleThing& thing);
};

}  // namespace Engine
