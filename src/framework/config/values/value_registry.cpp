#include "framework/config/values/value_registry.h"

#include "engine/core/text/strings.h"

namespace Ostrik {

namespace {

std::string tag_text(std::uint32_t type) {
    std::string text;
    for (int shift = 0; shift < 32; shift += 8) text += static_cast<char>(type >> shift);
    return text;
}

}  // namespace

ValueRegistry& ValueRegistry::Instance() {
    static ValueRegistry s_instance;
    return s_instance;
}

bool ValueRegistry::is_secret_key(std::string_view name) {
    return Engine::contains_ignore_case(name, "password");
}

std::string ValueRegistry::get_registered_name(std::uint32_t hash) const {
    const auto found = m_name_lookup.find(hash);
    return found == m_name_lookup.end() ? "" : found->second;
}

const ValueElem* ValueRegistry::find_in_chain(std::uint32_t hash) const {
    if (const auto* elem = m_values.get(hash)) return elem->get();
    return m_fallback ? m_fallback->find_in_chain(hash) : nullptr;
}

void ValueRegistry::set_clone(const Elem& elem) {
    if (!elem) return;
    if (const auto own = find_by_key(elem->NameHash())) return own->set_elem(*elem);

    const Elem copy = elem->clone();
    m_values[copy->NameHash()] = copy;
    OnValueAddedEvent.raise(copy);
}

bool ValueRegistry::is_type(std::uint32_t hash, std::uint32_t four_cc_type) const {
    const auto* elem = find_in_chain(hash);
    return elem && elem->is_type(four_cc_type);
}

ValueRegistry::Elem ValueRegistry::find_by_order(int order) const {
    for (const auto& [hash, elem] : m_values) {
        if (elem->Order() == order) return elem;
    }
    return nullptr;
}

ValueRegistry::Elem ValueRegistry::find_by_index(int index) const {
    if (index < 0 || std::cmp_greater_equal(index, size())) return nullptr;
    return std::next(m_values.begin(), index)->second;
}

void ValueRegistry::set_order(std::uint32_t hash, int order) {
    if (const auto elem = find_by_key(hash)) elem->set_order(order);
}

void ValueRegistry::clear_elem(std::uint32_t hash) {
    if (const auto elem = find_by_key(hash)) elem->clear();
}

void ValueRegistry::clear_all() {
    for (const auto& elem : get_all_values()) elem->clear();
}

void ValueRegistry::remove_elem(std::uint32_t hash) {
    if (const auto elem = find_by_key(hash)) elem->on_delete();
    m_values.erase(hash);
}

void ValueRegistry::remove_all() {
    for (const auto& elem : get_all_values()) elem->on_delete();
    m_values.clear();
}

void ValueRegistry::clone(const ValueRegistry& source) {
    if (&source == this) return;
    remove_all();
    for (const auto& [hash, elem] : source.m_values) m_values[hash] = elem->clone();
    copy_names(source);
}

void ValueRegistry::overlay(const ValueRegistry& source, int order) {
    for (const auto& elem : source.get_all_values()) overlay_elem(*elem, order);
    copy_names(source);
}

void ValueRegistry::overlay_elem(const ValueElem& incoming, int order) {
    const Elem held = find_by_key(incoming.NameHash());
    if (held && held->is_type(incoming.Type())) {
        if (held->Order() > order) return;
        held->set_elem(incoming);
        held->set_order(order);
        return;
    }
    if (held && held->Order() <= order) return;

    const Elem copy = incoming.clone(held.get());
    copy->set_order(order);
    if (held) held->on_delete();
    m_values[copy->NameHash()] = copy;
}

void ValueRegistry::copy_names(const ValueRegistry& source) {
    for (const auto& [hash, name] : source.m_name_lookup) m_name_lookup[hash] = name;
}

std::string ValueRegistry::expand_tags(std::string_view to_expand) const {
    std::string text(to_expand);
    for (auto start = to_expand.find("${"); start != std::string_view::npos; start = to_expand.find("${", start)) {
        const auto end = to_expand.find('}', start);
        if (end == std::string_view::npos) break;

        const auto tag = to_expand.substr(start, end + 1 - start);
        const auto name = tag.substr(2, tag.size() - 3);
        if (!name.empty()) text = Engine::replace_all(text, tag, get_string(Hash::H(name)).value_or(""));
        start = end;
    }
    return text;
}

std::string ValueRegistry::get_display_text(const ValueElem& elem) const {
    const std::string text = elem.get_string().value_or("");
    return !text.empty() && is_secret_key(get_registered_name(elem.NameHash())) ? std::string(SECRET_MASK) : text;
}

std::string ValueRegistry::get_debug_status(std::string_view filter) const {
    std::string status = fmt::format("ValueRegistry Contents ({} entries)\n", size());
    for (const auto& [hash, elem] : m_values) {
        const std::string name = m_name_lookup.contains(hash) ? get_registered_name(hash) : "UnknownName";
        if (!Engine::contains(name, filter)) continue;
        status += fmt::format("{:>30}  ({}) : {}\n", name, tag_text(elem->Type()), get_display_text(*elem));
    }
    return status;
}

}  // namespace Ostrik
