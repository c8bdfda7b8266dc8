#pragma once

#include <map>
#include <optional>

#include "engine/assets/catalogue/async_handle.h"
#include "engine/core/event.h"
#include "game/guidance/tutorials/tutorial_classes.h"
#include "game/guidance/tutorials/tutorial_id.h"
#include "game/spine/managers/manager_singleton.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

class PopupBase;
class TutorialBase;

/// Registers the tutorial scripts, shows one tutorial at a time and remembers which are complete. All of it is
/// class-wide; the scene's instance carries the editor's values and runs the heartbeat.
class TutorialManager : public ManagerSingleton<TutorialManager> {
public:
    using Tutorial = Engine::Ref<TutorialBase>;

    static constexpr std::string_view SAVE_KEY_TUTORIAL_PREFIX = "TutorialManager::";
    static constexpr std::string_view METHOD_NAME_REGISTER = "register";
    /// Seconds after a show or a dismissal during which a tutorial still counts as recent.
    static constexpr double TUTORIAL_BUFFER = 0.75;

    /// The tutorial is null when it was skipped without being shown.
    static inline Engine::Event<Tutorial, std::string_view> on_tutorial_complete_event;
    static inline Engine::Event<> on_tutorial_heartbeat_event;

    static void describe(Engine::TypeInfo<TutorialManager>& type);
    static void setup();

    template <class T>
    static void show() {
        show(Engine::short_type_name(typeid(T)), TutorialID::from_class<T>());
    }
    template <class T>
    static void skip() {
        skip(Engine::short_type_name(typeid(T)));
    }
    template <class T>
    static bool is_complete() {
        return is_complete(Engine::short_type_name(typeid(T)));
    }
    /// Restarts a chain: unless the later step `U` is complete, `T` is cleared.
    template <class T, class U>
    static bool is_complete() {
        return is_complete(Engine::short_type_name(typeid(T)), Engine::short_type_name(typeid(U)));
    }
    template <class T>
    static bool has_started() {
        return has_started(Engine::short_type_name(typeid(T)));
    }
    template <class T>
    static bool is_active() {
        const Tutorial current = CurrentTutorial();
        return current && dynamic_cast<const T*>(current.get()) != nullptr;
    }
    template <class T>
    static std::string get_save_key() {
        return get_save_key(Engine::short_type_name(typeid(T)));
    }

    // The same for a class named at run time.

    static void show(std::string_view class_name, const TutorialID& tutorial_id);
    static void skip(std::string_view class_name);
    static bool is_complete(std::string_view class_name);
    static bool is_complete(std::string_view class_name, std::string_view later_class_name);
    static bool has_started(std::string_view class_name);
    static bool is_active(std::string_view class_name);
    static std::string get_save_key(std::string_view class_name);
    /// Empty for a null tutorial.
    static std::string get_save_key(const Tutorial& tutorial);

    static Tutorial CurrentTutorial();
    /// None while it is tombstoned.
    static Tutorial get_active();
    static bool is_any_active() { return static_cast<bool>(CurrentTutorial()); }
    /// Loading or on screen.
    static bool is_any_active_or_pending() { return s_current_tutorial_handle.IsValid(); }
    static bool is_any_recent();
    static bool is_ui_busy(bool include_input);
    static bool dismiss_active();
    /// Ends at once a dismissal that is under way, so that the tutorial is complete in a save written now.
    static void finish_dismissal();
    static bool navigate_backwards();
    static void validate_disable_input_requests();
    /// Takes a popup that came up after the current tutorial as the one that it speaks of, so that the tutorial stays
    /// over it rather than stepping aside for it.
    static void keep_over(const Engine::Ref<PopupBase>& popup);
    /// Looks again, on the next frame, whether the current tutorial is to step aside or come back.
    static void look_again_at_what_covers();

    static std::string get_chain_name(const Tutorial& tutorial);
    static std::string get_chain_name(std::string_view class_name);
    static int get_index_in_chain(const Tutorial& tutorial);
    static int get_index_in_chain(std::string_view class_name);

    static float TutorialStepDelay() { return Data() ? Data()->m_tutorial_step_delay_seconds : 0.5f; }
    static void toggle_all_tutorials(bool is_complete, std::string_view prefix, std::string_view exclusion = {});

    /// The classes that can be shown, gathered on first need.
    static const std::vector<TutorialClass>& TutorialTypes();
    /// Replaces the build's list, as a build with another set of tutorials does.
    static void set_tutorial_types(std::vector<TutorialClass> types) { s_tutorial_types = std::move(types); }

    bool is_active(const Slot& routine) const override { return routine && routine == s_heartbeat; }

protected:
    void on_create() override;
    /// Called once by `setup`, before the scripts register.
    virtual void patch() {}
    /// Marks the class complete, with its event, unless it already was.
    static void complete_tutorial(std::string_view class_name, const Tutorial& tutorial);
    static void set_complete(std::string_view class_name, bool is_complete);
    static void register_tutorial(const TutorialClass& tutorial_class);
    /// Clears its flag and has it register again.
    static void rearm(std::string_view class_name);

private:
    static void register_tutorials();
    static const TutorialClass* find_class(std::string_view class_name);
    static Engine::Routine heartbeat_routine();
    static void on_tutorial_show_listener(const Tutorial& tutorial);
    static void on_tutorial_dismiss_listener(const Tutorial& tutorial);
    static void on_tutorial_loaded(const Engine::LoadHandle<TutorialBase>& handle);
    static void release_handle();

    static inline Engine::LoadHandle<TutorialBase> s_current_tutorial_handle;
    static inline std::optional<std::vector<TutorialClass>> s_tutorial_types;
    static inline std::map<std::string, bool, std::less<>> s_is_tutorial_registered;
    static inline std::map<std::string, std::string, std::less<>> s_save_keys, s_chain_names;
    static inline std::map<std::string, int, std::less<>> s_chain_indexes;
    static inline Slot s_heartbeat;

    Engine::Ref<Engine::SceneObject> m_tutorials_root;
    float m_tutorial_step_delay_seconds = 0.5f;
};

/// The game's manager: it also re-arms the festival tutorials when a festival world is reset.
class TutorialManagerTrel : public TutorialManager {
public:
    static constexpr std::string_view CLASS_NAME_FESTIVAL_00 = "TutorialFestival_00";
    static constexpr std::string_view CLASS_NAME_FESTIVAL_01 = "TutorialFestival_01";
    static constexpr std::string_view SAVE_KEY_FESTIVAL_01_SHOW_COUNT = "TutorialFestival_01::ShowCount";
    static constexpr int FESTIVAL_01_MAX_SHOWS = 2;

    static void describe(Engine::TypeInfo<TutorialManagerTrel>& type);
    static void reset_world(WorldType world_type);
};

}  // namespace Trel
