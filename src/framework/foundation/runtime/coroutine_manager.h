#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace Ostrik {

/// Runs routines for objects that are no components, across scenes: at most one for each owner and name.
class CoroutineManager : public Engine::Component {
public:
    static constexpr std::string_view COROUTINE_MANAGER_NAME = "GlobalCoroutineManager";

    static CoroutineManager& Instance();

    /// False while the key is taken, which it is until the frame after its routine has ended or failed.
    bool start_coroutine(const void* calling_object, std::string_view coroutine_name,
                         Engine::Routine coroutine_return_value);
    void stop_coroutine(const void* calling_object, std::string_view coroutine_name);
    void stop_all_coroutines();

private:
    struct CoroutineInfoKey {
        const void* Owner;
        std::string CoroutineName;

        auto operator<=>(const CoroutineInfoKey&) const = default;
    };

    struct CoroutineHandles {
        Engine::RoutineHandle Outer;
        Engine::RoutineHandle Inner;
    };

    Engine::Routine coroutine_wrapper(CoroutineInfoKey key, std::shared_ptr<CoroutineHandles> handles,
                                      Engine::Routine coroutine_result);
    void on_coroutine_complete(const CoroutineInfoKey& key);
    static void stop_coroutines(const CoroutineHandles& handles);

    static inline Engine::Ref<CoroutineManager> s_instance;

    std::map<CoroutineInfoKey, std::shared_ptr<CoroutineHandles>> m_info_to_coroutine;
};

}  // namespace Ostrik
