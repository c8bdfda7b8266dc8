/*
 * Connects the A/B variables with the layered configuration. It hands both sides the same
 * RemoteConfig, moves the debug overrides between their layer and a file, and lists the registry's
 * values as a log text, a sorted list or JSON. Edits to the override layer are followed by a
 * resolve of the stack when loading and deleting, so that the registry takes them in; saving only
 * writes the layer out. Secret values pass through the registry's display text before they reach a
 * listing.
 */
#include "framework/config/ab/ab_test_manager.h"

#include "engine/core/console.h"
#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

using Engine::Files;

namespace {

Engine::Path override_file() {
    return RemoteConfig::get_config_save_directory() / ABTestManager::OVERRIDE_FILE_NAME;
}

}  // namespace

ABTestManager& ABTestManager::Instance() {
    // Built on the first call, which is also when the member initializer fetches
    // RemoteConfig::Instance().
    static ABTestManager s_instance;
    return s_instance;
}

void ABTestManager::initialize(RemoteConfig& config, std::string_view user_id) {
    // A second call is logged and changes nothing, so the first configuration and user id stay in
    // force.
    if (m_is_initialized)
        return DebugManager::log_error("ABTestManager: initialize: System has already been initialized");

    m_config = &config;
    // The variables must work on the same configuration as the manager, or values they write would
    // be absent from its listings.
    ABVariableBase::set_remote_config(config);
    // An empty id is not stored, so CurrentUserID() stays nullopt rather than holding an empty
    // text.
    if (!user_id.empty()) set_user_id(user_id);
    m_is_initialized = true;
}

ValueRegistry::Elem ABTestManager::get_value_elem(std::uint32_t name_hash) const {
    return m_config->Registry().find_by_key(name_hash);
}

std::string ABTestManager::get_elem_name(const ValueElem& elem) const {
    return m_config->Registry().get_registered_name(elem.NameHash());
}

std::string ABTestManager::get_elem_text(const ValueElem& elem) const {
    return m_config->Registry().get_display_text(elem);
}

RemoteConfig::Layer ABTestManager::get_override_layer() const {
    return m_config->find_layer_by_name(ABVariableBase::OVERRIDE_LAYER_NAME);
}

std::shared_ptr<ConfigSegment> ABTestManager::get_override_segment() const {
    return m_config->find_active_segment(ABVariableBase::OVERRIDE_LAYER_NAME);
}

std::shared_ptr<ConfigSegment> ABTestManager::get_base_segment() const {
    return m_config->find_active_segment(ABVariableBase::BASE_LAYER_NAME);
}

RemoteConfig::Layer ABTestManager::create_override_layer(int order) {
    return RemoteConfig::Instance().find_or_create_layer(RemoteConfig::SOURCE_MEMORY,
                                                         ABVariableBase::OVERRIDE_LAYER_NAME, order, true);
}

void ABTestManager::load_override_layer(int order) {
    // Comes before the read because read_buffer finds its target by the layer's name. The layer is
    // also wanted when no file was saved.
    create_override_layer(order);
    if (const auto file = override_file(); Files::exists(file)) {
        const auto text = Files::read_text(file);
        // The status check has to come first: the text may be accessed only after a successful
        // read.
        if (check_file_status(text, SYSTEM_LOG_ID) && !text->empty()) {
            RemoteConfig::Instance().read_buffer(ABVariableBase::OVERRIDE_LAYER_NAME, RemoteConfig::ASSET_TYPE_RCFG,
                                                 *text);
        }
    }
    // Runs even when nothing was read, since the layer itself may be new to the stack.
    resolve_remote_config();
}

void ABTestManager::save_override_layer() const {
    const auto layer = get_override_layer();
    // Without a layer the file from an earlier save is left as it is.
    if (!layer) return;

    const auto text = Engine::Device::IsDebugBuild() ? layer->to_json("", "  ", "\n") : layer->to_json("", "", "");
    if (const auto status = Files::write_atomic(override_file(), text); !status) {
        DebugManager::log_error(SYSTEM_LOG_ID, "Failed to save debug-override to cache : " + status.error);
    }
}

void ABTestManager::delete_override_layer() {
    const auto segment = get_override_segment();
    if (!segment) return;

    // Values are emptied and resolved before the file is removed, so the overrides stop applying
    // in this run even if the removal fails.
    segment->remove_all();
    resolve_remote_config();
    check_file_status(Files::remove(override_file()), SYSTEM_LOG_ID);
}

void ABTestManager::debug_log_variable_values() {
    const auto& manager = Instance();
    std::string listing;
    for (const auto& elem : manager.m_config->Registry().get_all_values()) {
        // The quote fills both {2} places of the format: a string abc prints as `name: "abc"`, a
        // number 5 as `name: 5`.
        const auto quote = elem->is_type(ValueElem::TYPE_STRING) ? "\"" : "";
        listing += fmt::format("{0}: {2}{1}{2}\n", manager.get_elem_name(*elem), manager.get_elem_text(*elem), quote);
    }
    Engine::Console::log(listing);
}

std::vector<ValueRegistry::Elem> ABTestManager::get_all_variables_sorted() {
    const auto& manager = Instance();
    auto elems = manager.m_config->Registry().get_all_values();
    // Sorts by the rules of the current culture, so the order can differ between languages. Names
    // that compare equal keep their registry order.
    std::ranges::stable_sort(elems, [&](const auto& a, const auto& b) {
        return Engine::Culture::Current().compare(manager.get_elem_name(*a), manager.get_elem_name(*b)) < 0;
    });
    return elems;
}

std::string ABTestManager::to_json_pair(const ValueElem& elem, bool include_data_type) const {
    std::string name = get_elem_name(elem);
    // The secret check needs the bare name and so must precede the type suffix. A masked value is
    // quoted even if it is a number, because the mask is text and would break the JSON otherwise.
    const auto value = ValueRegistry::is_secret_key(name) ? Engine::Json::quote(get_elem_text(elem)) : elem.to_json();
    if (include_data_type) name.append(VARIABLE_NAME_DATA_TYPE_SPLIT_FILE_FORMAT).append(elem.type_as_string());
    return Engine::Json::quote(name) + ":" + value;
}

std::vector<std::string> ABTestManager::get_all_variables_as_json(int character_limit,
                                                                  ABVariableBase::VariableValueType,
                                                                  bool include_data_type) const {
    // Room for two braces and a comma.
    const auto fits = [&](std::size_t length) { return std::cmp_less_equal(length + 3, character_limit); };
    std::vector<std::string> objects;
    std::vector<std::string> pairs;
    // Length of the pairs gathered so far, with one comma counted for each. With a limit of 20,
    // pairs of 8 and 7 give 9 + 7 + 3 = 19 and share an object; collected is then 17, and even a
    // pair of 1 gives 21 and starts the next.
    std::size_t collected = 0;
    const auto close_object = [&] {
        // The exchange hands the pairs to join and leaves the list empty for the next object. With
        // no pairs nothing is added, so `{}` is never returned.
        if (!pairs.empty()) objects.push_back("{" + Engine::join(std::exchange(pairs, {}), ",") + "}");
        collected = 0;
    };

    for (const auto& elem : m_config->Registry().get_all_values()) {
        const std::string pair = to_json_pair(*elem, include_data_type);
        // Counted in UTF-16 units, so the limit is not a limit on the bytes of the returned
        // strings.
        const auto length = Engine::utf16_length(pair);
        if (!fits(length)) {
            DebugManager::log_error(fmt::format(
                "ABTestManager: Length of single key-value pair '{0}' is greater than the character limit, {1}", pair,
                character_limit));
            // A pair too long for an object of its own is left out, and the others are still
            // listed.
            continue;
        }
        if (!fits(collected + length)) close_object();
        pairs.push_back(pair);
        collected += length + 1;
    }
    // Adds the last, partly filled object. With no values the result is an empty vector, which
    // callers have to expect.
    close_object();
    return objects;
}

}  // namespace Ostrik
