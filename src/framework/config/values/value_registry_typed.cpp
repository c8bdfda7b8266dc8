/*
 * Stores and reads typed values under a key hash. The setters share one template, which creates a
 * missing element, lets a lambda write the value and announces new entries. Plain getters look an
 * element up and fall back to a zero, empty or null result. The element getters combine both: they
 * return what m_values already holds, or else store the default through the matching setter.
 */
#include "framework/config/values/value_elem_types.h"
#include "framework/config/values/value_registry.h"

namespace Ostrik {

// Class picks the element type only when the hash is new. A later write of another type keeps the
// existing object: set_int followed by set_float on one hash leaves a ValueElemInt, whose own
// set_float is called.
template <class Class, class Write>
ValueRegistry::Elem ValueRegistry::write(const Key& key, const Write& write_value) {
    // A key without a name leaves any name recorded earlier for this hash in place.
    if (key.name) m_name_lookup[key.hash] = *key.name;

    // For a new hash try_emplace inserts an empty pointer, which must be filled before it is
    // dereferenced; for a known hash it changes nothing.
    const auto [entry, is_new] = m_values.try_emplace(key.hash);
    if (is_new) entry->second = std::make_shared<Class>(key.hash);
    // The copied shared pointer keeps the element alive and the return value valid even if an
    // event listener changes m_values.
    const Elem elem = entry->second;
    write_value(*elem);
    // Raised after the write, so listeners find the first value already in place. Later writes to
    // the same hash do not raise it here.
    if (is_new) OnValueAddedEvent.raise(elem);
    return elem;
}

// A missing hash and a stored 0 give the caller the same result.
int ValueRegistry::get_int(std::uint32_t hash) const {
    const auto* elem = find_in_chain(hash);
    return elem ? elem->get_int() : 0;
}

float ValueRegistry::get_float(std::uint32_t hash) const {
    const auto* elem = find_in_chain(hash);
    return elem ? elem->get_float() : 0;
}

double ValueRegistry::get_double(std::uint32_t hash) const {
    const auto* elem = find_in_chain(hash);
    return elem ? elem->get_double() : 0;
}

bool ValueRegistry::get_bool(std::uint32_t hash) const {
    const auto* elem = find_in_chain(hash);
    return elem && elem->get_bool();
}

// An element in this registry wins; m_fallback is asked only when find_by_key finds nothing here.
// With neither, the text is empty.
ValueElem::Text ValueRegistry::get_string(std::uint32_t hash, std::string_view format) const {
    if (const auto elem = find_by_key(hash)) return elem->get_string(format);
    return m_fallback ? m_fallback->get_string(hash) : "";
}

Engine::Value ValueRegistry::get_object(std::uint32_t hash) const {
    const auto* elem = find_in_chain(hash);
    return elem ? elem->get_object() : Engine::Value();
}

// Null, not an empty array, stands for a missing hash, so callers must test the result before
// reading from it. The other array getters do the same.
SharedArray<int> ValueRegistry::get_int_array(std::uint32_t hash) const {
    const auto* elem = find_in_chain(hash);
    return elem ? elem->get_int_array() : nullptr;
}

SharedArray<float> ValueRegistry::get_float_array(std::uint32_t hash) const {
    const auto* elem = find_in_chain(hash);
    return elem ? elem->get_float_array() : nullptr;
}

SharedArray<double> ValueRegistry::get_double_array(std::uint32_t hash) const {
    const auto* elem = find_in_chain(hash);
    return elem ? elem->get_double_array() : nullptr;
}

SharedArray<std::string> ValueRegistry::get_string_array(std::uint32_t hash) const {
    const auto* elem = find_in_chain(hash);
    return elem ? elem->get_string_array() : nullptr;
}

// Checks m_values alone, so a hash known only to m_fallback still gets its own entry here. The
// default counts only on creation: if 5 is stored, a call with 7 returns the element holding 5.
ValueRegistry::Elem ValueRegistry::get_int_elem(std::uint32_t hash, int default_value) {
    return m_values.contains(hash) ? find_by_key(hash) : set_int(hash, default_value);
}

ValueRegistry::Elem ValueRegistry::get_float_elem(std::uint32_t hash, float default_value) {
    return m_values.contains(hash) ? find_by_key(hash) : set_float(hash, default_value);
}

ValueRegistry::Elem ValueRegistry::get_double_elem(std::uint32_t hash, double default_value) {
    return m_values.contains(hash) ? find_by_key(hash) : set_double(hash, default_value);
}

ValueRegistry::Elem ValueRegistry::get_bool_elem(std::uint32_t hash, bool default_value) {
    return m_values.contains(hash) ? find_by_key(hash) : set_bool(hash, default_value);
}

ValueRegistry::Elem ValueRegistry::get_string_elem(std::uint32_t hash, const ValueElem::Text& default_value) {
    return m_values.contains(hash) ? find_by_key(hash) : set_string(hash, default_value);
}

ValueRegistry::Elem ValueRegistry::get_object_elem(std::uint32_t hash, const Engine::Value& default_value) {
    return m_values.contains(hash) ? find_by_key(hash) : set_object(hash, default_value);
}

ValueRegistry::Elem ValueRegistry::get_int_array_elem(std::uint32_t hash, const SharedArray<int>& default_value) {
    return m_values.contains(hash) ? find_by_key(hash) : set_int_array(hash, default_value);
}

ValueRegistry::Elem ValueRegistry::get_float_array_elem(std::uint32_t hash, const SharedArray<float>& default_value) {
    return m_values.contains(hash) ? find_by_key(hash) : set_float_array(hash, default_value);
}

ValueRegistry::Elem ValueRegistry::get_double_array_elem(std::uint32_t hash, const SharedArray<double>& default_value) {
    return m_values.contains(hash) ? find_by_key(hash) : set_double_array(hash, default_value);
}

ValueRegistry::Elem ValueRegistry::get_string_array_elem(std::uint32_t hash,
                                                         const SharedArray<std::string>& default_value) {
    return m_values.contains(hash) ? find_by_key(hash) : set_string_array(hash, default_value);
}

// The lambda may capture by reference because write calls it before returning.
ValueRegistry::Elem ValueRegistry::set_int(Key key, int value, bool is_updating) {
    return write<ValueElemInt>(key, [&](ValueElem& elem) { elem.set_int(value, is_updating); });
}

ValueRegistry::Elem ValueRegistry::set_float(Key key, float value, bool is_updating) {
    return write<ValueElemFloat>(key, [&](ValueElem& elem) { elem.set_float(value, is_updating); });
}

ValueRegistry::Elem ValueRegistry::set_double(Key key, double value, bool is_updating) {
    return write<ValueElemDouble>(key, [&](ValueElem& elem) { elem.set_double(value, is_updating); });
}

ValueRegistry::Elem ValueRegistry::set_bool(Key key, bool value, bool is_updating) {
    return write<ValueElemBool>(key, [&](ValueElem& elem) { elem.set_bool(value, is_updating); });
}

ValueRegistry::Elem ValueRegistry::set_string(Key key, const ValueElem::Text& value, bool is_updating) {
    return write<ValueElemString>(key, [&](ValueElem& elem) { elem.set_string(value, is_updating); });
}

ValueRegistry::Elem ValueRegistry::set_object(Key key, const Engine::Value& value, bool is_updating) {
    return write<ValueElemObject>(key, [&](ValueElem& elem) { elem.set_object(value, is_updating); });
}

ValueRegistry::Elem ValueRegistry::set_int_array(Key key, const SharedArray<int>& value, bool is_updating) {
    return write<ValueElemIntArray>(key, [&](ValueElem& elem) { elem.set_int_array(value, is_updating); });
}

ValueRegistry::Elem ValueRegistry::set_float_array(Key key, const SharedArray<float>& value, bool is_updating) {
    return write<ValueElemFloatArray>(key, [&](ValueElem& elem) { elem.set_float_array(value, is_updating); });
}

ValueRegistry::Elem ValueRegistry::set_double_array(Key key, const SharedArray<double>& value, bool is_updating) {
    return write<ValueElemDoubleArray>(key, [&](ValueElem& elem) { elem.set_double_array(value, is_updating); });
}

ValueRegistry::Elem ValueRegistry::set_string_array(Key key, const SharedArray<std::string>& value, bool is_updating) {
    return write<ValueElemStringArray>(key, [&](ValueElem& elem) { elem.set_string_array(value, is_updating); });
}

}  // namespace Ostrik
