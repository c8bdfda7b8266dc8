#include "framework/analytics/publisher/sweepstakes_buffer.h"

#include <algorithm>

#include "engine/async/wait.h"
#include "engine/core/console.h"
#include "engine/core/data/json.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "engine/net/web_request.h"
#include "framework/analytics/publisher/velmo_obj.h"
#include "framework/analytics/publisher/velmo_support.h"

namespace Velmo {
namespace {

void erase_first(std::vector<std::string>& list, const std::string& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

}  // namespace

void SweepstakesBuffer::Init(std::string stageEndpoint) {
    endpoint = std::move(stageEndpoint);
    events = LoadFromPrefs();
    for (const auto& entry : std::vector<std::string>(events)) VelmoObj::create().start_routine(TransmitEvent(entry));
}

void SweepstakesBuffer::Add(const std::string& json) {
    events.push_back(json);
    SaveToPrefs();
    VelmoObj::create().start_routine(TransmitEvent(json));
}

void SweepstakesBuffer::Remove(const std::string& json) {
    erase_first(events, json);
    SaveToPrefs();
}

void SweepstakesBuffer::SaveToPrefs() {
    VelmoJson::store_protected(Keys::PREFSKEY_SAVEDSWEEPS, VelmoJson::join(events, stringSeparators));
    Engine::Preferences::flush();
}

std::vector<std::string> SweepstakesBuffer::LoadFromPrefs() {
    return VelmoJson::split(Engine::ProtectedStore::get_string(Keys::PREFSKEY_SAVEDSWEEPS), stringSeparators);
}

std::string SweepstakesBuffer::EncryptData(std::string_view data) {
    return VelmoJson::encrypt(data);
}

Engine::Routine SweepstakesBuffer::TransmitEvent(std::string json) {
    Log::Debug("[Sweeps] Sweepstakes entry request sending. A receipt log should follow this message.\nEvent Body: " +
               VelmoJson::masked(json));
    const auto request = VelmoJson::post(endpoint, VelmoJson::envelope(EncryptData(json)));
    co_await Engine::Wait::until([request] { return request->IsDone(); });
    const auto& response = request->Response();
    if (response.HasError()) {
        Log::Error("Request error: " + response.error);
        co_return;
    }
    std::string text = response.Text();
    std::erase(text, '\\');
    const auto reply = Engine::Json::parse_map(text);
    if (!reply) {
        Log::Error("[Sweeps] Sweepstakes entry request error: the reply is no JSON object");
        co_return;
    }
    if (const std::string* message = (*reply)["errorMessage"].as_text()) {
        Log::Error("[Sweeps] Sweepstakes entry request error: " + *message);
        co_return;
    }
    Log::Debug("[Sweeps] Sweepstakes entry received.");
    Remove(json);
}

void SweepsEntrySender::describe(Engine::TypeInfo<SweepsEntrySender>& type) {
    type.base<Engine::Component>().field("loggingEnabled", &SweepsEntrySender::loggingEnabled);
}

void SweepsEntrySender::Init(bool isSandboxEnvironment) {
    initialized = true;
    m_endpoint = isSandboxEnvironment ? Keys::ENDPOINT_SWEEPS_TEST() : Keys::ENDPOINT_SWEEPS_PROD();
    for (const auto& entry : std::vector<std::string>(m_events)) start_routine(TransmitEvent(entry));
}

void SweepsEntrySender::Add(const std::string& json) {
    m_events.push_back(json);
    SaveToPrefs();
    if (initialized) start_routine(TransmitEvent(json));
}

void SweepsEntrySender::Remove(const std::string& json) {
    erase_first(m_events, json);
    SaveToPrefs();
}

void SweepsEntrySender::SaveToPrefs() {
    VelmoJson::store_protected(prefsKey, VelmoJson::join(m_events, stringSeparators));
    Engine::Preferences::flush();
}

void SweepsEntrySender::LoadFromPrefs() {
    m_events = VelmoJson::split(Engine::ProtectedStore::get_string(prefsKey), stringSeparators);
}

Engine::Routine SweepsEntrySender::TransmitEvent(std::string json) {
    if (!initialized) {
        Engine::Console::error(
            "[KVRDL Sweeps] SweepsEntrySender not initialized (no selected endpoint/environment), "
            "but trying to send event.");
        co_return;
    }
    if (loggingEnabled) {
        Engine::Console::log(
            "[KVRDL Sweeps]\nSweepstakes entry request sent. A receipt log should follow this "
            "message.\nEvent Body: " +
            VelmoJson::masked(json));
    }
    const auto request = VelmoJson::post(m_endpoint, json);
    co_await Engine::Wait::until([request] { return request->IsDone(); });
    if (request->Response().HasError()) {
        Engine::Console::error("[KVRDL Sweeps]\nSweepstakes entry request error: " + request->Response().error);
        co_return;
    }
    if (loggingEnabled) Engine::Console::log("[KVRDL Sweeps]\nSweepstakes entry received.");
    Remove(json);
}

}  // namespace Velmo
