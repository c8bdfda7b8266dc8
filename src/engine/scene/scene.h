#pragma once

#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// Owns every scene object, and runs their frames.
class Scene {
public:
    /// One frame: the start event, fixed steps, updates, routines, late updates, the late event, end-of-frame
    /// routines, and last what was to be destroyed.
    static void run_frame(double unscaled_seconds);

    static void notify_pause(bool is_paused);
    static void notify_quit();

    /// Of the scene that was loaded last.
    static const std::string& Name() { return s_name; }
    static void set_name(std::string name) { s_name = std::move(name); }

    static std::vector<Ref<SceneObject>> Roots();

    /// Parents before children.
    static std::vector<Ref<SceneObject>> ActiveObjects();

    /// The first active object of that name.
    static Ref<SceneObject> find(std::string_view name);

    /// The components of that class on active objects.
    template <class T>
    static std::vector<Ref<T>> find_components() {
        std::vector<Ref<T>> found;
        for (const auto& object : ActiveObjects()) object->append_components(found);
        return found;
    }

    template <class T>
    static Ref<T> find_component() {
        const auto found = find_components<T>();
        return found.empty() ? nullptr : found.front();
    }

    /// Destroys every root that is not kept across scenes, at once.
    static void unload();

    /// Destroys everything and frees it. Never call this from inside a frame.
    static void shut_down();

    /// For what feeds the frame: input, finished loads and web requests. A listener's failure stops no other.
    static inline Event<> on_frame_start_event;

    /// After the late updates, for what lays out their results.
    static inline Event<> on_frame_late_event;

private:
    friend class Component;
    friend class SceneObject;

    static void at_frame_end(Action<> destruction);
    static void free_at_frame_end(std::shared_ptr<Object> object);
    static void end_frame();

    static inline std::string s_name;
};

}  // namespace Engine
