#pragma once

#include <deque>
#include <map>

#include "engine/scene/scene_object.h"

namespace Engine {

/// Resolves what fields refer to: palette colours and, within one tree of objects, paths.
///
/// A path is "." (the field's own object), "^" (that object or the nearest one above that fits), "#id" (the component
/// with that `id`), steps from the own object that begin with "..", or else the end of an object's path, such as
/// "Time" or "Buy/Label". That is sought below the own object, nearest first, and then below each ancestor in turn.
class Binder : public BindContext {
public:
    /// The object whose components are read next. Without one, paths are errors.
    void set_origin(Ref<SceneObject> origin) { m_origin = std::move(origin); }
    void set_id(Component& component, std::string id) { m_ids[&component] = std::move(id); }

    /// Makes every link asked for. Throws `ContentError`.
    void finish();

    void link(const FieldInput& input, std::string wanted, Taker take) override;
    int LinkCount() const override { return m_link_count; }
    void after_links(std::function<void()> step) override { m_steps.push_back(std::move(step)); }
    std::optional<Color> find_color(std::string_view name) const override;

private:
    bool offer_path(std::string_view path, const Taker& take) const;
    bool offer_below(SceneObject& top, const SceneObject* skipped, std::string_view path, bool may_skip,
                     const Taker& take) const;

    Ref<SceneObject> m_origin;
    std::map<const Component*, std::string> m_ids;
    std::deque<std::function<void()>> m_steps;
    int m_link_count = 0;
};

}  // namespace Engine
