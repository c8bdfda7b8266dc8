#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "engine/core/error.h"
#include "engine/device/settings.h"
#include "engine/scene/scene_object.h"
#include "framework/ads/engine/ad_system_core.h"
#include "framework/ads/engine/ad_system_profile.h"
#include "framework/analytics/publisher/ad_consent_popup.h"
#include "framework/analytics/publisher/velmo_keys.h"
#include "framework/analytics/publisher/velmo_support.h"
#include "framework/analytics/qv_metrics_session_handler.h"
#include "fuzz/fuzz_program.h"

using namespace Engine;

/// What the servers of the studio and of its partners answer, as each caller reads it: the input is the reply's text
/// (or data) for the consent texts, an ad profile, the metrics authorization and session, an incentive video's reward
/// and the buffers of queued events, which are kept as such texts too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Ostrik::AdSystemCore* s_ads = [] {
        Fuzz::start_program();
        Velmo::Log::Level = Velmo::LogLevel::NONE;
        return SceneObject::create("Ads")->add_component<Ostrik::AdSystemCore>().get();
    }();
    const std::string text(as_text({data, size}));

    if (const auto consent = Velmo::ConsentText::parse(text)) {
        if (consent->texts.empty()) std::abort();
        consent->choose("en");
        consent->choose("");
    }
    if (const auto profile = Ostrik::AdSystemProfileParserJSON::parse("fuzz", text)) {
        try {
            Ostrik::AdSystemProfileParserJSON::generate_profile_file(*profile);
        } catch (const Error&) {
        }
    }

    s_ads->parse_incent_video_reward_info(text);
    const ValueMap details = Ostrik::AdSystemCore::parse_event_details_json(text);
    if (!details.contains(Ostrik::AdSystemCore::JSON_KEY_PROVIDER_NAME) ||
        !details.contains(Ostrik::AdSystemCore::JSON_KEY_PLACEMENT_ALIAS))
        std::abort();

    auto& metrics = Ostrik::QVMetricsSessionHandler::Instance();
    metrics.on_auth_call_finished_listener({.Data = to_bytes(text)});
    metrics.on_new_session_call_finished_listener({.Data = to_bytes(text)});
    metrics.clear_auth_token();

    const auto pieces = Velmo::VelmoJson::split(text);
    for (const auto& piece : pieces) {
        if (piece.empty() || piece.find(Velmo::VelmoJson::SEPARATOR) != std::string::npos) std::abort();
    }
    if (Velmo::VelmoJson::split(Velmo::VelmoJson::join(pieces)) != pieces) std::abort();
    Velmo::VelmoJson::masked(text);
    return 0;
}
