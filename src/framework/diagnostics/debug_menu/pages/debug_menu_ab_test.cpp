#include "framework/diagnostics/debug_menu/pages/debug_menu_ab_test.h"

#include "engine/core/text/format.h"
#include "engine/core/text/strings.h"
#include "framework/config/ab/ab_test_manager.h"
#include "framework/config/ab/ab_variable.h"
#include "framework/config/layers/config_segment.h"
#include "framework/config/layers/remote_config.h"
#include "framework/diagnostics/debug_menu/debug_menu_registry.h"
#include "framework/diagnostics/debug_menu/pages/debug_page.h"
#include "framework/foundation/input/simple_text_input.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {
namespace {

using Type = DebugMenuLineType;
using State = DebugMenuLineState;

ABTestManager& manager() {
    return ABTestManager::Instance();
}

bool is_secret(const ValueElem& elem) {
    return ValueRegistry::is_secret_key(manager().get_elem_name(elem));
}

}  // namespace

void DebugMenuABTest::register_page() {
    DebugMenuReflectionHelper::register_class<DebugMenuABTest>("framework", "DebugMenuABTest")
        .tag<DebugMenuOstrikFunctionClass>()
        .method("build_menu_abtest", {"ABTest", 100000}, &build_menu_abtest)
        .add_secondary_game_items(&add_secondary_game_items);
}

void DebugMenuABTest::add_secondary_game_items(const std::string&, const std::vector<MenuFunction>& secondary_menus) {
    DebugPage::keep_secondary_items(s_secondary_menu_functions, secondary_menus);
}

void DebugMenuABTest::load_variables() {
    if (!s_variables) s_variables = ABTestManager::get_all_variables_sorted();
}

void DebugMenuABTest::on_resolve_stack_listener() {
    s_variables.reset();
    load_variables();
}

void DebugMenuABTest::build_menu_abtest() {
    load_variables();
    DebugMenuFunction menu(&build_menu_abtest);
    menu.insert("Variables", [] { build_menu_variables(""); });
    // Formatted as a menu line before it turns into an information line: shown decorated.
    menu.insert(std::string(MENU_SEPARATOR));
    menu.insert("Write Variables to Log", &ABTestManager::debug_log_variable_values, true, -1, {}, Type::Action);
    menu.insert("Reload Variables From Server", &reload_variables, true, -1, {}, Type::Action,
                ReloadVariablesDelegate ? State::Active : State::Disabled);
    menu.insert("Save Overrides", [] { manager().save_override_layer(); }, true, -1, {}, Type::Action);
    menu.insert(
        "Load Overrides", [] { manager().load_override_layer(ABTestManager::OVERRIDE_LAYER_ORDER); }, true, -1, {},
        Type::Action);
    menu.insert("Clear Overrides", &clear_overrides, true, -1, {}, Type::Action);
    DebugPage::insert_secondary_items(menu, s_secondary_menu_functions);
    auto& on_resolve = RemoteConfig::Instance().OnResolveStack;
    on_resolve.unsubscribe(&on_resolve_stack_listener);
    on_resolve.subscribe(&on_resolve_stack_listener);
    DebugPage::open(std::move(menu));
}

void DebugMenuABTest::build_menu_variables(std::string name_root) {
    load_variables();
    DebugMenuFunction menu([name_root] { build_menu_variables(name_root); }, {},
                           name_root.empty() ? "build_menu_variables" : name_root);
    if (!name_root.empty()) menu.insert_info(name_root + ".");

    const std::string prefix = add_rcv_separator(name_root);
    std::vector<std::pair<std::string, ValueRegistry::Elem>> work;
    for (const auto& elem : *s_variables) {
        const std::string name = manager().get_elem_name(*elem);
        if (!name.starts_with(prefix)) continue;
        if (s_overrides_only_fiter_active && !elem_has_override(elem->NameHash())) continue;
        work.emplace_back(get_next_name_part(name_root, name), elem);
    }
    for (std::size_t start = 0; start < work.size();) {
        std::size_t end = start + 1;
        while (end < work.size() && work[end].first == work[start].first) ++end;
        const auto& [part, elem] = work[start];
        if (end - start == 1) {
            const std::uint32_t hash = elem->NameHash();
            menu.insert(get_elem_value_string(*elem, prefix), [hash] { debug_menu_variable(hash, false); });
        } else {
            menu.insert(part + " >", [group = prefix + part] { build_menu_variables(group); });
        }
        start = end;
    }
    menu.insert(
        "Overrides Only: " + Engine::to_text(s_overrides_only_fiter_active),
        [] {
            s_overrides_only_fiter_active = !s_overrides_only_fiter_active;
            DebugMenuDisplay::Instance().refresh_menu();
        },
        true, -1, {}, Type::Action);
    DebugPage::open(std::move(menu));
}

std::string DebugMenuABTest::add_rcv_separator(std::string_view name_in) {
    return name_in.empty() ? std::string() : std::string(name_in) + RCV_SEPARATOR;
}

std::string DebugMenuABTest::get_next_name_part(std::string_view base_name, std::string_view name) {
    const std::size_t start = base_name.size() + (base_name.empty() ? 0 : RCV_SEPARATOR_LENGTH);
    if (start >= name.size()) return "";
    const std::size_t end = name.find(RCV_SEPARATOR, start + 1);
    return std::string(name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

bool DebugMenuABTest::elem_has_override(std::uint32_t name_hash) {
    const auto segment = manager().get_override_segment();
    return segment && segment->Contents.has_key(name_hash);
}

std::string DebugMenuABTest::get_elem_value_string(const ValueElem& elem_in, std::string_view root_name) {
    const bool has_override = elem_has_override(elem_in.NameHash());
    std::string name = manager().get_elem_name(elem_in);
    // A secret is masked here as everywhere else it is listed.
    const std::string text = manager().get_elem_text(elem_in);
    if (!root_name.empty()) name.erase(0, std::min(root_name.size(), name.size()));
    return has_override ? name + fmt::format(fmt::runtime(VARIABLE_VALUE_OVERRIDE_FORMAT), COLOR_ACTIVE, text)
                        : name + fmt::format(fmt::runtime(VARIABLE_VALUE_FORMAT), "", text);
}

void DebugMenuABTest::add_menu_item_variable(const ValueElem& elem_in, DebugMenuFunction& menu_in) {
    const std::uint32_t hash = elem_in.NameHash();
    // The keyboard never starts with a secret in it.
    std::string base_value = is_secret(elem_in) ? "" : elem_in.get_string().value_or("");
    menu_in.insert(
        get_elem_value_string(elem_in, ""), [hash, base_value] { change_abv_value(hash, base_value); }, true, -1, {},
        Type::Action);
}

void DebugMenuABTest::debug_menu_variable(std::uint32_t elem_name_hash, bool show_override_export_option) {
    if (elem_name_hash == 0) {
        return DebugManager::log_error("DebugMenuABTest: debug_menu_variable: invalid ab variable provided.");
    }
    DebugMenuFunction menu(
        [elem_name_hash, show_override_export_option] {
            debug_menu_variable(elem_name_hash, show_override_export_option);
        },
        {}, "on_ab_test_variable_menu");
    const auto elem = manager().get_value_elem(elem_name_hash);
    if (elem) add_menu_item_variable(*elem, menu);
    if (const auto base = manager().get_base_segment()) {
        std::string raw = base->Contents.get_string(elem_name_hash).value_or("");
        if (elem && is_secret(*elem) && !raw.empty()) raw = ValueRegistry::SECRET_MASK;
        insert_variable_into_menu(menu, raw, std::string(ABVariableBase::BASE_LAYER_NAME) + " layer : ");
    }
    if (elem_has_override(elem_name_hash)) {
        menu.insert(
            "Clear Override",
            [elem_name_hash] {
                ABVariableBase::clear_debug_override(elem_name_hash);
                manager().resolve_remote_config();
                DebugMenuDisplay::Instance().refresh_menu();
            },
            true, -1, {}, Type::Action);
    }
    DebugPage::open(std::move(menu));
}

void DebugMenuABTest::insert_variable_into_menu(DebugMenuFunction& menu, std::string_view raw_data,
                                                std::string_view prefix) {
    for (const auto& line : Engine::split(raw_data, '\n')) menu.insert_info(std::string(prefix) + line);
}

void DebugMenuABTest::change_abv_value(std::uint32_t elem_name_hash, std::string base_value) {
    const auto segment = manager().get_override_segment();
    const auto elem = manager().get_value_elem(elem_name_hash);
    if (!segment || !elem) return;
    const std::string name = manager().get_elem_name(*elem);

    if (elem->is_type(ValueElem::TYPE_BOOL)) {
        segment->Contents.set_bool(name, !elem->get_bool(), false);
        manager().resolve_remote_config();
        return DebugMenuDisplay::Instance().refresh_menu();
    }

    const auto keyboard = elem->is_type(ValueElem::TYPE_INT)     ? Engine::KeyboardType::NumberPad
                          : elem->is_type(ValueElem::TYPE_FLOAT) ? Engine::KeyboardType::NumbersAndPunctuation
                                                                 : Engine::KeyboardType::Default;
    const bool secret = is_secret(*elem);
    SimpleTextInput::on_input_finished_event.subscribe([elem_name_hash, name, secret](const std::string& text) {
        // A cancelled entry of a secret gives back the empty start, which must not replace the secret.
        if (secret && text.empty()) return;
        const auto segment = manager().get_override_segment();
        const auto current = manager().get_value_elem(elem_name_hash);
        if (!segment || !current) return;
        segment->Contents.set_clone(current);
        segment->Contents.set_string(name, text, false);
        manager().resolve_remote_config();
        DebugMenuDisplay::Instance().refresh_menu();
    });
    SimpleTextInput::start_input(std::move(base_value), keyboard);
}

void DebugMenuABTest::reload_variables() {
    if (ReloadVariablesDelegate) ReloadVariablesDelegate();
}

void DebugMenuABTest::refresh_menus() {
    if (DebugMenuDisplay::Exists()) DebugMenuDisplay::Instance().refresh_menu();
}

void DebugMenuABTest::clear_overrides() {
    load_variables();
    if (s_variables) manager().delete_override_layer();
}

}  // namespace Ostrik
