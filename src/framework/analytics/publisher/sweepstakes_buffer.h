#pragma once

#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/scene/component.h"

namespace Velmo {

/// Stores sweepstakes entries, in the protected store since they hold a mail address and names, and posts each on its
/// own, encrypted like an event batch: when it is added, and again at every start while it is stored.
class SweepstakesBuffer {
public:
    static inline std::string endpoint;
    static inline const std::vector<std::string> stringSeparators = {"|?"};
    static inline std::vector<std::string> events;

    static void Init(std::string endpoint);
    static void Add(const std::string& json);
    static void Remove(const std::string& json);
    static void SaveToPrefs();
    static std::vector<std::string> LoadFromPrefs();
    static std::string EncryptData(std::string_view data);

    static Engine::Routine TransmitEvent(std::string json);
};

/// An older sender that posts entries without encryption; nothing in the game makes one.
class SweepsEntrySender : public Engine::Component {
public:
    static constexpr std::string_view prefsKey = "KVRDL_SWEEPS";
    static inline const std::vector<std::string> stringSeparators = {"|?"};

    static void describe(Engine::TypeInfo<SweepsEntrySender>& type);

    void Init(bool isSandboxEnvironment);
    void Add(const std::string& json);
    void Remove(const std::string& json);
    void SaveToPrefs();
    void LoadFromPrefs();

    bool loggingEnabled = false;
    bool initialized = false;

protected:
    void on_create() override { LoadFromPrefs(); }

private:
    Engine::Routine TransmitEvent(std::string json);

    std::string m_endpoint;
    std::vector<std::string> m_events;
};

}  // namespace Velmo
