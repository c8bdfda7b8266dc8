/*
 * Ties typed variables to entries of the configuration registry by the hash of their name.
 * Construction lists the variable, records its default in the code-defined layer and binds it to
 * its registry element. Reads go through that cached element, which is dropped when the registry
 * reports its deletion and looked up again on the next read. Writes go to the override layer
 * instead, so a read reflects them once the registry has been resolved from the layers.
 */
#include "framework/config/ab/ab_variable.h"

#include "framework/config/layers/remote_config.h"
#include "framework/config/values/value_elem_types.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

namespace {

// A function-local static exists as soon as the first variable registers, whatever the order in
// which global variables are built. It is also destroyed after them, so their destructors can
// still use it. The pointers are not owning.
std::unordered_map<std::uint32_t, ABVariableBase*>& master_list() {
    static std::unordered_map<std::uint32_t, ABVariableBase*> s_list_master;
    return s_list_master;
}

template <class T>
void write(ValueRegistry& registry, std::string_view name, const T& value) {
    if constexpr (std::is_same_v<T, bool>) registry.set_bool(name, value);
    if constexpr (std::is_same_v<T, int>) registry.set_int(name, value);
    if constexpr (std::is_same_v<T, float>) registry.set_float(name, value);
    if constexpr (std::is_same_v<T, std::string>) registry.set_string(name, value);
    // Each array is copied into a new shared vector, so later changes to the caller's vector do
    // not reach the registry.
    if constexpr (std::is_same_v<T, std::vector<int>>) registry.set_int_array(name, std::make_shared<T>(value));
    if constexpr (std::is_same_v<T, std::vector<float>>) registry.set_float_array(name, std::make_shared<T>(value));
    if constexpr (std::is_same_v<T, std::vector<std::string>>)
        registry.set_string_array(name, std::make_shared<T>(value));
}

template <class T>
void write_to_layer(std::string_view layer_name, std::string_view name, const T& value) {
    // Without an active segment for the layer the write is silently dropped.
    if (const auto segment = ABVariableBase::Config().find_active_segment(layer_name))
        write(segment->Contents, name, value);
}

template <class T>
void copy_array(const SharedArray<T>& array, std::vector<T>& value) {
    // A missing array reads as an empty one, so old contents cannot linger in the value.
    if (!array) return value.clear();
    value = *array;
}

void copy_text(const ValueElem& elem, std::string& value) {
    // The type check makes the cast valid, and the text is assigned straight from the element.
    // Other types are converted, and one that has no text form gives an empty string.
    if (elem.is_type(ValueElem::TYPE_STRING)) {
        value = static_cast<const ValueElemString&>(elem).View();
    } else {
        value = elem.get_string().value_or("");
    }
}

// Into the storage that `value` already has.
template <class T>
void read(const ValueElem& elem, T& value) {
    if constexpr (std::is_same_v<T, bool>) value = elem.get_bool();
    if constexpr (std::is_same_v<T, int>) value = elem.get_int();
    if constexpr (std::is_same_v<T, float>) value = elem.get_float();
    if constexpr (std::is_same_v<T, std::string>) copy_text(elem, value);
    if constexpr (std::is_same_v<T, std::vector<int>>) copy_array(elem.get_int_array(), value);
    if constexpr (std::is_same_v<T, std::vector<float>>) copy_array(elem.get_float_array(), value);
    if constexpr (std::is_same_v<T, std::vector<std::string>>) copy_array(elem.get_string_array(), value);
}

}  // namespace

ABVariableBase::ABVariableBase(std::string_view name) : m_name(name), m_name_hash(Hash::H(name)) {
    register_variable();
}

ABVariableBase::~ABVariableBase() {
    // When two variables share a name only the first is listed, so destroying the second must not
    // remove the first one's entry.
    if (get_variable(m_name_hash) == this) master_list().erase(m_name_hash);
}

RemoteConfig& ABVariableBase::Config() {
    // Lets variables be constructed before a configuration has been set.
    return s_config ? *s_config : RemoteConfig::Instance();
}

ABVariableBase* ABVariableBase::get_variable(std::uint32_t name_hash) {
    const auto found = master_list().find(name_hash);
    return found == master_list().end() ? nullptr : found->second;
}

void ABVariableBase::register_variable() {
    Config().Registry().register_name(m_name);
    // try_emplace keeps the existing entry. The later variable still reads and writes by name, but
    // get_variable() goes on returning the first.
    if (!master_list().try_emplace(m_name_hash, this).second) {
        DebugManager::log_error("ABVariableBase: registry already contains the key: " + m_name);
    }
}

void ABVariableBase::clear_debug_override(std::uint32_t name_hash) {
    // Changes the layer only; no resolve is started here.
    if (const auto segment = Config().find_active_segment(OVERRIDE_LAYER_NAME))
        segment->Contents.remove_elem(name_hash);
}

const ValueElem* ABVariableBase::restore_registry_elem() {
    if (m_registry_elem) return m_registry_elem.get();

    // A failed lookup is not remembered, so a value that appears later is found by the next call.
    // The listeners are added only on a fresh lookup, hence once per element.
    m_registry_elem = Config().Registry().find_by_key(m_name_hash);
    if (!m_registry_elem) return nullptr;
    m_registry_elem->OnChangedEvent.subscribe(this, &ABVariableBase::on_changed_listener);
    m_registry_elem->OnDeleteEvent.subscribe(this, &ABVariableBase::on_delete_listener);
    return m_registry_elem.get();
}

void ABVariableBase::on_delete_listener(ValueElem& elem) {
    elem.OnChangedEvent.unsubscribe(this, &ABVariableBase::on_changed_listener);
    elem.OnDeleteEvent.unsubscribe(this, &ABVariableBase::on_delete_listener);
    // Must be last: this may release the final reference to the element. Clearing it makes the
    // next read look the value up again.
    m_registry_elem = nullptr;
}

template <class T>
ABVariableTemplate<T>::ABVariableTemplate(std::string_view name, const T& default_value)
    : ABVariableBase(name), m_value(default_value) {
    // A value already in the registry wins over the default: with 25 loaded and a default of 10,
    // Value() returns 25. The default goes to the code-defined layer either way.
    if (!restore_registry_elem()) write(Config().Registry(), name, default_value);
    write_to_layer(CODE_DEFINED_LAYER_NAME, name, default_value);
    // Binds to the element that the write above may just have created.
    restore_registry_elem();
}

// Scalars are returned by value, strings and vectors as a reference to m_value. The next Value()
// call overwrites that storage, so a caller that wants to keep the old contents must copy them.
template <class T>
std::conditional_t<std::is_scalar_v<T>, T, const T&> ABVariableTemplate<T>::Value() {
    if (const auto* elem = restore_registry_elem()) {
        read(*elem, m_value);
    } else {
        // Without an element the result is false, zero or empty, not the default given to the
        // constructor.
        m_value = T();
    }
    return m_value;
}

template <class T>
void ABVariableTemplate<T>::set_value(const T& value) {
    write_to_layer(OVERRIDE_LAYER_NAME, Name(), value);
}

// The template bodies are in this source file, so only the types listed here link elsewhere. A new
// type also needs its own branch in write() and read(), which otherwise compile to nothing for it.
template class ABVariableTemplate<bool>;
template class ABVariableTemplate<int>;
template class ABVariableTemplate<float>;
template class ABVariableTemplate<std::string>;
template class ABVariableTemplate<std::vector<int>>;
template class ABVariableTemplate<std::vector<float>>;
template class ABVariableTemplate<std::vector<std::string>>;

}  // namespace Ostrik
