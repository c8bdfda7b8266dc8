#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/scene/component.h"

namespace Velmo {

/// Keeps the player events in the preferences, packs them every cycle into one encrypted batch and posts it, keeping
/// each batch until the server has taken it.
class EventsBuffer {
public:
    static inline std::string endpoint;
    static inline const std::vector<std::string> stringSeparators = {"|?"};
    static inline float batchSendDelaySeconds = 30;
    static inline std::vector<std::string> events;
    static inline std::vector<std::string> batches;

    static void Init(std::string stageEndpoint);
    static void AddEvent(const std::string& json);
    static void CreateBatch();
    static std::string EncryptData(std::string_view data);
    static void AddBatch(const std::string& requestBody);
    static void RemoveBatch(const std::string& requestBody);
    static void SaveToPrefs();
    static void LoadFromPrefs();

    static Engine::Routine MonitorEvents();
    static Engine::Routine TransmitBatch(std::string requestBody);
};

/// An older sender that posts each stored event on its own; nothing in the game makes one.
class EventStore : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<EventStore>& type);

    void Init(std::string prefsKey, std::string endpoint);
    void Add(const std::string& json);

    bool loggingEnabled = false;

private:
    void save();
    Engine::Routine send_routine();
    Engine::Routine transmit(std::string json);

    std::string m_prefs_key;
    std::string m_endpoint;
    std::vector<std::string> m_events;
};

}  // namespace Velmo
