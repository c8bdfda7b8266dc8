/*
 * Keeps the registered sources sorted from front to back and answers a script's questions by
 * asking them in that order. The searches by path and by text both filter list_visible(), while
 * hit_test() stops at the first source with an answer. Sources are held by Ref; an entry whose
 * source is gone is skipped, and removed at the next add_source().
 */
#include "engine/script/script_targets.h"

#include <algorithm>

#include "engine/render/screen.h"

namespace Engine {
namespace {

struct Entry {
    Ref<TargetSource> source;
    TargetLayer layer;
};

/// From front to back.
std::vector<Entry> s_sources;

// The two must overlap; list_visible() removes what lies outside the window before it cuts.
Rect intersection(const Rect& a, const Rect& b) {
    return Rect::between({std::max(a.x, b.x), std::max(a.y, b.y)},
                         {std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)});
}

Rect bounds(const Rect& a, const Rect& b) {
    return Rect::between({std::min(a.x, b.x), std::min(a.y, b.y)},
                         {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

std::string on_one_line(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

void ScriptTargets::add_source(Ref<TargetSource> source, TargetLayer layer) {
    // Adding a source again moves it instead of listing it twice.
    std::erase_if(s_sources, [&](const Entry& entry) { return !entry.source || entry.source == source; });
    // The first entry of the same layer or one behind it: a new Widgets source goes after Modal
    // and before the older Widgets.
    const auto behind =
        std::find_if(s_sources.begin(), s_sources.end(), [&](auto& entry) { return entry.layer <= layer; });
    s_sources.insert(behind, {std::move(source), layer});
}

std::vector<VisibleThing> ScriptTargets::list_visible() {
    std::vector<VisibleThing> things;
    for (const Entry& entry : s_sources) {
        if (entry.source) entry.source->list_visible(things);
    }
    const Rect window = Rect::between({0, 0}, Screen::Size());
    std::erase_if(things, [&](const VisibleThing& thing) { return !thing.rect.overlaps(window); });
    for (VisibleThing& thing : things) thing.rect = intersection(thing.rect, window);
    return things;
}

std::vector<VisibleThing> ScriptTargets::find_path(const std::string& path_end) {
    // The slashes make whole names match, so "Play" does not find "Display".
    const std::string wanted = "/" + path_end + "/";
    std::vector<VisibleThing> found, holders;
    for (const VisibleThing& thing : list_visible()) {
        const std::string path = "/" + thing.path + "/";
        const size_t start = path.rfind(wanted);
        if (start == path.npos) continue;
        if (path.ends_with(wanted)) {
            found.push_back(thing);
            continue;
        }
        // For "Shop/Buy" and the thing "Root/Shop/Buy/Icon", start is 5 and the length 5 + 8 = 13,
        // which gives "Root/Shop/Buy". The slash put before the path makes up for the one before
        // the wanted name.
        const std::string holder_path = thing.path.substr(0, start + path_end.size());
        const auto holder =
            std::find_if(holders.begin(), holders.end(), [&](auto& h) { return h.path == holder_path; });
        if (holder == holders.end()) {
            holders.push_back({holder_path, "", thing.rect});
        } else {
            holder->rect = bounds(holder->rect, thing.rect);
        }
    }
    for (const VisibleThing& holder : holders) {
        // An object that is itself listed keeps its own rectangle and receiver.
        const auto is_holder = [&](const VisibleThing& thing) { return thing.path == holder.path; };
        if (std::none_of(found.begin(), found.end(), is_holder)) found.push_back(holder);
    }
    return found;
}

std::vector<VisibleThing> ScriptTargets::find_text(const std::string& text) {
    auto things = list_visible();
    std::erase_if(things, [&](const VisibleThing& thing) { return on_one_line(thing.text) != text; });
    return things;
}

std::optional<TapHit> ScriptTargets::hit_test(Vec2 window_point) {
    for (const Entry& entry : s_sources) {
        if (!entry.source) continue;
        // A swallowed tap is an answer too and keeps the sources behind from being asked.
        if (auto hit = entry.source->hit_test(window_point)) return hit;
    }
    return std::nullopt;
}

bool ScriptTargets::is_tappable(const VisibleThing& thing) {
    const auto hit = hit_test(thing.rect.Center());
    if (!hit || !hit->receiver) return false;
    // A holder made by find_path() has no receiver, so a hit on anything beneath its path counts.
    // The slash keeps "Root/Buy2" from passing for "Root/Buy".
    return thing.receiver ? hit->receiver == thing.receiver : hit->path.starts_with(thing.path + "/");
}

}  // namespace Engine
