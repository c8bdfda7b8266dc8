#include "framework/analytics/publisher/events_buffer.h"

#include <algorithm>

#include "engine/async/wait.h"
#include "engine/core/console.h"
#include "engine/core/data/json.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/strings.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "engine/net/web_request.h"
#include "framework/analytics/publisher/velmo_obj.h"
#include "framework/analytics/publisher/velmo_support.h"
#include "framework/services/network/network_state_manager.h"

namespace Velmo {

using Engine::Preferences;

void EventsBuffer::Init(std::string stageEndpoint) {
    endpoint = std::move(stageEndpoint);
    LoadFromPrefs();
    VelmoObj::create().start_routine(MonitorEvents());
}

void EventsBuffer::AddEvent(const std::string& json) {
    events.push_back(json);
    SaveToPrefs();
}

void EventsBuffer::CreateBatch() {
    std::string plain = "[";
    std::string masked = "[";
    for (std::size_t index = 0; index < events.size(); ++index) {
        if (index > 0) plain += ',', masked += ',';
        plain += events[index];
        masked += VelmoJson::masked(events[index]);
    }
    plain += "]";
    masked += "]";
    Log::Debug("BATCH JSON:\n" + masked);
    const std::string body = VelmoJson::envelope(EncryptData(plain));
    events.clear();
    AddBatch(body);
}

std::string EventsBuffer::EncryptData(std::string_view data) {
    return VelmoJson::encrypt(data);
}

void EventsBuffer::AddBatch(const std::string& requestBody) {
    batches.push_back(requestBody);
    SaveToPrefs();
}

void EventsBuffer::RemoveBatch(const std::string& requestBody) {
    const auto found = std::find(batches.begin(), batches.end(), requestBody);
    if (found == batches.end()) return;
    batches.erase(found);
    SaveToPrefs();
}

// Queued events may hold a mail address and names, so they are kept protected; the batches are encrypted already.
void EventsBuffer::SaveToPrefs() {
    VelmoJson::store_protected(Keys::PREFSKEY_SAVEDEVENTS, VelmoJson::join(events, stringSeparators));
    Preferences::set_string(Keys::PREFSKEY_SAVEDBATCHES, VelmoJson::join(batches, stringSeparators));
    Preferences::flush();
}

void EventsBuffer::LoadFromPrefs() {
    events = VelmoJson::split(Engine::ProtectedStore::get_string(Keys::PREFSKEY_SAVEDEVENTS), stringSeparators);
    batches = VelmoJson::split(Preferences::get_string(Keys::PREFSKEY_SAVEDBATCHES), stringSeparators);
}

Engine::Routine EventsBuffer::MonitorEvents() {
    while (true) {
        if (!Ostrik::NetworkStateManager::isConnected()) {
            co_await Engine::Wait::seconds(5);
            continue;
        }
        if (!events.empty()) CreateBatch();
        for (const auto& batch : std::vector<std::string>(batches))
            VelmoObj::create().start_routine(TransmitBatch(batch));
        co_await Engine::Wait::seconds(batchSendDelaySeconds);
        co_await Engine::Wait::seconds(5);
    }
}

Engine::Routine EventsBuffer::TransmitBatch(std::string requestBody) {
    Log::Debug("Sending event batch. A receipt log should follow this message. batchRequestBody:\n" + requestBody);
    const auto request = VelmoJson::post(endpoint, requestBody);
    co_await Engine::Wait::until([request] { return request->IsDone(); });
    const auto& response = request->Response();
    if (response.HasError()) {
        Log::Error("Request network error. Batch send will retry. Error: " + response.error);
        co_return;
    }
    if (endpoint.find("cryptoverify") != std::string::npos) {
        Log::Debug("Received response:\n" + response.Text());
        RemoveBatch(requestBody);
        co_return;
    }
    RemoveBatch(requestBody);
    std::string text = response.Text();
    std::erase(text, '\\');
    const auto reply = Engine::Json::parse_map(text);
    if (!reply) {
        Log::Warning("Request received, but its reply is no JSON object.");
    } else if (const std::string* message = (*reply)["errorMessage"].as_text()) {
        Log::Error("Request data error: \n" + *message);
    } else {
        Log::Debug("Request received successfully.");
    }
}

void EventStore::describe(Engine::TypeInfo<EventStore>& type) {
    type.base<Engine::Component>().field("loggingEnabled", &EventStore::loggingEnabled);
}

void EventStore::Init(std::string prefsKey, std::string endpoint) {
    m_prefs_key = std::move(prefsKey);
    m_endpoint = std::move(endpoint);
    m_events = VelmoJson::split(Preferences::get_string(m_prefs_key), EventsBuffer::stringSeparators);
    start_routine(send_routine());
}

void EventStore::Add(const std::string& json) {
    m_events.push_back(json);
    save();
}

void EventStore::save() {
    Preferences::set_string(m_prefs_key, VelmoJson::join(m_events, EventsBuffer::stringSeparators));
    Preferences::flush();
}

Engine::Routine EventStore::send_routine() {
    while (true) {
        for (const auto& json : std::vector<std::string>(m_events)) start_routine(transmit(json));
        co_await Engine::Wait::seconds(30);
    }
}

Engine::Routine EventStore::transmit(std::string json) {
    if (loggingEnabled) {
        Engine::Console::log("[Velmo Data]\nRequest sent. A receipt log should follow this message.\nEvent Body: " +
                             VelmoJson::masked(json));
    }
    const auto request = VelmoJson::post(m_endpoint, json);
    co_await Engine::Wait::until([request] { return request->IsDone(); });
    if (request->Response().HasError()) {
        Engine::Console::log("[Velmo Data]\nRequest error: " + request->Response().error);
        co_return;
    }
    if (loggingEnabled) Engine::Console::log("[Velmo Data]\nRequest received.");
    const auto found = std::find(m_events.begin(), m_events.end(), json);
    if (found != m_events.end()) m_events.erase(found);
    save();
}

}  // namespace Velmo
