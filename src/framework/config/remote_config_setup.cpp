/*
 * Starts the configuration and runs it through each reload. `init` wires the callbacks and
 * registers the assets; the depot then hands every loaded asset to `RemoteConfig`. The depot, the
 * network services and analytics each set a flag when they answer, and `check_all_configs_loaded`
 * goes on once all three are set: it asks for split tests, reports sample values and raises
 * `OnConfigLoaded`. The flags are never cleared, so after the first round a single further answer,
 * such as a finished reload, runs these steps again.
 */
#include "framework/config/remote_config_setup.h"

#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "framework/config/ab/ab_test_manager.h"
#include "framework/config/layers/remote_config_defaults.h"
#include "framework/diagnostics/debug_menu/pages/debug_menu_ab_test.h"
#include "framework/foundation/runtime/coroutine_manager.h"

namespace Ostrik {

using Engine::Value;

namespace {

constexpr auto PUBLISHED_ASSET = "Published";
constexpr auto BUILT_IN_PUBLISHED_URL = "res://RConfig/Published.bytes";
constexpr auto RCFG = RemoteConfig::ASSET_TYPE_RCFG;

template <class T>
Value value_of(const SharedArray<T>& array) {
    // A null array becomes a null value, which keeps it apart from an array that is present but
    // empty.
    return array ? Value::list_of(*array) : Value();
}

// Anything that is not text, such as a number, gives no text rather than a converted one.
ValueElem::Text text_of(const Value& value) {
    return value.IsText() ? ValueElem::Text(*value.as_text()) : std::nullopt;
}

void save_split_tests(const ConfigLayer& layer) {
    // This is the directory that `register_assets` searches for "*.rcfg", which is how a saved
    // layer comes back on the next run.
    const auto file = RemoteConfig::get_config_save_directory() / (layer.Name + ".rcfg");
    // A failed write is logged and otherwise ignored; the values in memory still apply to this
    // run.
    check_file_status(Engine::Files::write_atomic(file, layer.to_json("", "  ", "\n")), RemoteConfig::SYSTEM_LOG_ID);
}

}  // namespace

RemoteConfigSetup& RemoteConfigSetup::Instance() {
    static RemoteConfigSetup s_instance;
    return s_instance;
}

void RemoteConfigSetup::init(ValueRegistry* registry) {
    // The flag is set before anything else, so a second or nested call returns at once and its
    // registry argument is ignored.
    if (std::exchange(m_is_initialized, true)) return;

    m_content_depot.Callback = {this, &RemoteConfigSetup::on_config_loaded};
    m_content_depot.OnAllLoaded = {this, &RemoteConfigSetup::on_all_remote_config_loaded_listener};
    DebugMenuABTest::ReloadVariablesDelegate = {this, &RemoteConfigSetup::request_new_values_from_server};
    // Removing the handler first keeps it from being subscribed twice.
    OnConfigLoaded.unsubscribe(&DebugMenuABTest::refresh_menus);
    OnConfigLoaded.subscribe(&DebugMenuABTest::refresh_menus);
    m_services->query_network_services({this, &RemoteConfigSetup::on_network_services_loaded_listener});
    // Conditions can call a function only once it is registered, so this comes before any layer is
    // loaded or resolved.
    RemoteConfig::init();
    m_registry = registry;
    m_services->listen_to_analytics(
        {.on_configured = {this, &RemoteConfigSetup::on_ddna_configured_listener},
         .on_configuration_failed = {this, &RemoteConfigSetup::on_ddna_configured_failed_listener},
         .on_game_parameters = {this, &RemoteConfigSetup::set_split_test}});

    // Creates the layer for values defined in code, or gives the existing one a default segment
    // and order 0.
    RemoteConfig::Instance().find_or_create_layer(RemoteConfig::SOURCE_MEMORY, ABVariableBase::CODE_DEFINED_LAYER_NAME,
                                                  0, true);
    ABTestManager::Instance().load_override_layer(ABTestManager::OVERRIDE_LAYER_ORDER);

    // The environment name has to match a key in the asset's address list in `register_assets`. A
    // debug build thus takes the built-in "Published" asset, and a release build the address from
    // `published_url`.
    m_content_depot.init(std::make_shared<ValueRegistry>(), Engine::Device::IsDebugBuild() ? "Debug" : "Release");
    m_content_depot.CacheDirectory = RemoteConfig::get_config_cache_directory();
    register_assets();

    // Also when offline, for the reload that follows asks the server all the same.
    CoroutineManager::Instance().start_coroutine(this, "network_timeout", wait_for_network_timeout());
    // Without a connection there is no point in waiting out the timeout, so pending downloads are
    // given up at once.
    if (!m_services->IsConnected()) m_content_depot.cancel_outstanding_downloads();
}

void RemoteConfigSetup::register_assets() {
    constexpr auto EVERYWHERE = ContentDepotItem::DEFAULT_ENVIRONMENT;
    m_content_depot.register_resource_directory("RConfig/Release", RCFG, EVERYWHERE);
    // Brings in what `save_split_tests` wrote on earlier runs.
    m_content_depot.register_directory(RemoteConfig::get_config_save_directory(), "*.rcfg");
    if (Engine::Device::IsDebugBuild()) m_content_depot.register_resource_directory("RConfig/Debug", RCFG, EVERYWHERE);

    // Any entry already registered under this name is dropped first, so that the addresses added
    // next are the ones in force.
    m_content_depot.remove_asset(PUBLISHED_ASSET);
    m_content_depot.add_asset(PUBLISHED_ASSET, RCFG, {{"Debug", BUILT_IN_PUBLISHED_URL}, {"Release", published_url()}});
    // The pointer is used without a check because the asset was added on the line before. The
    // fallback names the copy shipped with the game.
    m_content_depot.find_asset(PUBLISHED_ASSET)->FallbackUrl = BUILT_IN_PUBLISHED_URL;
}

// An explicit "config.url" wins over "server.url", and a base that is not remote yields the
// built-in asset. Trailing slashes are trimmed before each join, so a server setting ending in "/"
// does not produce a double slash. For a game abbreviated "ABC" and a base taken from the server
// setting, the result ends in "/config/abc/Published.rcfg".
std::string RemoteConfigSetup::published_url() const {
    // By default the bucket lies on the game's own server.
    std::string base = Engine::Settings::get("config.url");
    if (base.empty() && !Engine::Settings::get("server.url").empty()) {
        base = std::string(Engine::trim_end(Engine::Settings::get("server.url"), "/")) + "/config";
    }
    if (!ContentDepotItem::is_remote(base)) return BUILT_IN_PUBLISHED_URL;
    return fmt::format("{}/{}/Published.rcfg", Engine::trim_end(base, "/"),
                       Engine::to_lower(m_services->AbbreviatedGameName()));
}

Engine::Routine RemoteConfigSetup::wait_for_network_timeout() {
    co_await Engine::Wait::seconds(NETWORK_TIMEOUT_SEC);
    on_network_timeout();
}

void RemoteConfigSetup::on_network_timeout() {
    // The test covers all three answers, not just the downloads: if analytics alone is late, the
    // cancel is still called. Once the first round is complete, the timer has no effect.
    if (!m_initial_configs_loaded) m_content_depot.cancel_outstanding_downloads();
}

void RemoteConfigSetup::on_config_loaded(const std::string& name, const std::string& type,
                                         const Engine::Bytes& buffer) {
    // `read_buffer` resolves into the shared registry after each asset, even if `init` was given
    // another one.
    RemoteConfig::Instance().read_buffer(name, type, Engine::as_text(buffer));
}

void RemoteConfigSetup::on_all_remote_config_loaded_listener() {
    m_remote_config_loaded = true;
    check_all_configs_loaded();
}

void RemoteConfigSetup::on_network_services_loaded_listener() {
    m_network_services_loaded = true;
    check_all_configs_loaded();
}

// A cached response counts as much as a fresh one, so the argument is ignored.
void RemoteConfigSetup::on_ddna_configured_listener(bool) {
    m_ddna_config_loaded = true;
    check_all_configs_loaded();
}

void RemoteConfigSetup::on_ddna_configured_failed_listener() {
    // At start-up a failure counts as an answer, since otherwise `OnConfigLoaded` would wait for
    // analytics forever. After the first round it is dropped, because passing it on would run the
    // whole sequence again.
    if (!m_initial_configs_loaded) on_ddna_configured_listener(false);
}

void RemoteConfigSetup::check_all_configs_loaded() {
    // The answers may come in any order; whichever is last gets past this line.
    if (!m_network_services_loaded || !m_remote_config_loaded || !m_ddna_config_loaded) return;

    // Set ahead of the calls below, so that an analytics failure reported from inside one of them
    // is not taken for a new answer and does not re-enter this method.
    m_initial_configs_loaded = true;
    load_split_tests();
    // Reports the registry as it stands now; a split test that arrives later is not in this
    // report.
    send_debug_metrics_event();
    OnConfigLoaded.raise();
}

// Analytics answers this event with game parameters, which arrive at set_split_test.
void RemoteConfigSetup::load_split_tests() {
    // Unknown parts are left out instead of being sent as blanks: country "DE" with region "-"
    // sends `userCountry` alone.
    const auto is_known = [](const std::string& text) { return !text.empty() && text != "-"; };
    const auto place = m_services->Location();
    Engine::ValueMap parameters;
    if (is_known(place.country_code)) parameters["userCountry"] = place.country_code;
    if (is_known(place.region)) parameters["userRegion"] = place.region;
    m_services->track_event(METRICS_KEY_GAME_ABTESTS, parameters);
}

void RemoteConfigSetup::send_debug_metrics_event() {
    const auto& registry = RemoteConfig::Instance().Registry();
    Engine::ValueMap values;
    // Hashes the key and stores what the reader returns under the key's text, so each line below
    // needs to name only the key and the getter for its type. The values come from the shared
    // registry, whichever one `init` was given.
    const auto add = [&](std::string_view key, const auto& read) { values[key] = read(Hash::H(key)); };
    add("Ostrik.DebugValues.StringValue", [&](auto hash) { return registry.get_string(hash); });
    add("Ostrik.DebugValues.BoolValue", [&](auto hash) { return registry.get_bool(hash); });
    add("Ostrik.DebugValues.IntValue", [&](auto hash) { return registry.get_int(hash); });
    add("Ostrik.DebugValues.FloatValue", [&](auto hash) { return registry.get_float(hash); });
    add("Ostrik.DebugValues.StringArrayValue", [&](auto hash) { return value_of(registry.get_string_array(hash)); });
    add("Ostrik.DebugValues.IntArrayValue", [&](auto hash) { return value_of(registry.get_int_array(hash)); });
    add("Ostrik.DebugValues.FloatArrayValue", [&](auto hash) { return value_of(registry.get_float_array(hash)); });

    // All values travel as one JSON text inside a single parameter.
    m_services->track_event(
        "debug",
        {{"systemName", "ABVs"}, {"debugAction", "ABVsReported"}, {"additionalData", Engine::Json::write(values)}});
}

void RemoteConfigSetup::set_split_test(const Engine::ValueMap& parameters) {
    auto& config = RemoteConfig::Instance();
    constexpr auto LAYER_NAME = ABVariableBase::SPLIT_TEST_LAYER_NAME;
    // Looked up first because `find_or_create_layer` would apply the default segment and the order
    // to an existing layer too. A layer restored from its saved file therefore keeps its own
    // order.
    auto layer = config.find_layer_by_name(LAYER_NAME);
    if (!layer)
        layer = config.find_or_create_layer(RemoteConfig::SOURCE_MEMORY, LAYER_NAME, SPLIT_TEST_LAYER_ORDER, true);

    // May be null when no segment is active; the parameters are then dropped and only the resolve
    // at the end takes place.
    const auto segment = layer->get_active_segment(m_registry ? *m_registry : config.Registry());
    const Value test = parameters.value_or(PARAM_KEY_TEST_NAME);
    const Value group = parameters.value_or(PARAM_KEY_SEG_NAME);
    // Both parameters are needed to name a test. "abTest" = "Shop" with "abSegment" = "B" sets
    // "ABTest.Shop.Enabled" to true and "ABTest.Shop.Segment" to "B". If either is missing or
    // null, the whole map is read as ordinary members instead.
    if (segment && !test.IsNull() && !group.IsNull()) {
        const std::string test_name = text_of(test).value_or("");
        segment->Contents.set_bool(RemoteConfigDefaults::test_enabled_key(test_name), true);
        segment->Contents.set_string(RemoteConfigDefaults::test_segment_key(test_name), text_of(group));
        // Writes the entire layer, so tests stored in it earlier stay in the file beside the new
        // one.
        save_split_tests(*layer);
    } else if (segment) {
        segment->parse_contents(parameters);
    }
    // Changes to a segment show in a registry only after a resolve. A null pointer selects the
    // shared registry; otherwise only the given one is rebuilt here.
    config.resolve_stack(m_registry);
}

}  // namespace Ostrik
