#pragma once

#include <unordered_map>

#include "engine/core/data/ordered_map.h"
#include "framework/config/values/value_elem.h"

namespace Ostrik {

/// Typed values by name hash, in the order of their arrival. Reads never fail. Main thread only.
class ValueRegistry {
public:
    using Elem = std::shared_ptr<ValueElem>;

    /// What a setter writes to: a hash, or a name, which it registers as well.
    struct Key {
        Key(std::uint32_t name_hash) : hash(name_hash) {}
        Key(const std::convertible_to<std::string_view> auto& text) : hash(Hash::H(text)), name(text) {}

        std::uint32_t hash;
        std::optional<std::string_view> name;
    };

    /// Stands for the value of a secret key wherever values are listed or logged.
    static constexpr std::string_view SECRET_MASK = "********";

    Engine::Event<Elem> OnValueAddedEvent;

    ValueRegistry() = default;
    ValueRegistry(const ValueRegistry&) = delete;

    /// Where expressions run that are given no registry.
    static ValueRegistry& Instance();

    static bool is_secret_key(std::string_view name);

    const std::string& Name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }

    /// Reads that miss here go on there; writes never do. It must outlive this registry.
    void set_fallback_registry(const ValueRegistry* fallback) { m_fallback = fallback; }

    void register_name(std::string_view name) { m_name_lookup[Hash::H(name)] = name; }
    /// Empty when there is none. Names outlast their values.
    std::string get_registered_name(std::uint32_t hash) const;

    std::vector<Elem> get_all_values() const { return m_values.values(); }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_values.size()); }

    // The element converts, whatever its type. A key that is missing everywhere reads as zero or the empty text.
    int get_int(std::uint32_t hash) const;
    float get_float(std::uint32_t hash) const;
    double get_double(std::uint32_t hash) const;
    bool get_bool(std::uint32_t hash) const;
    ValueElem::Text get_string(std::uint32_t hash, std::string_view format = {}) const;
    Engine::Value get_object(std::uint32_t hash) const;
    SharedArray<int> get_int_array(std::uint32_t hash) const;
    SharedArray<float> get_float_array(std::uint32_t hash) const;
    SharedArray<double> get_double_array(std::uint32_t hash) const;
    SharedArray<std::string> get_string_array(std::uint32_t hash) const;

    // This registry's element of whatever type, or else a new one that holds the default.
    Elem get_int_elem(std::uint32_t hash, int default_value);
    Elem get_float_elem(std::uint32_t hash, float default_value);
    Elem get_double_elem(std::uint32_t hash, double default_value);
    Elem get_bool_elem(std::uint32_t hash, bool default_value);
    Elem get_string_elem(std::uint32_t hash, const ValueElem::Text& default_value);
    Elem get_object_elem(std::uint32_t hash, const Engine::Value& default_value);
    Elem get_int_array_elem(std::uint32_t hash, const SharedArray<int>& default_value);
    Elem get_float_array_elem(std::uint32_t hash, const SharedArray<float>& default_value);
    Elem get_double_array_elem(std::uint32_t hash, const SharedArray<double>& default_value);
    Elem get_string_array_elem(std::uint32_t hash, const SharedArray<std::string>& default_value);

    // An element that is already there keeps its type, and may ignore the value.
    Elem set_int(Key key, int value, bool is_updating = false);
    Elem set_float(Key key, float value, bool is_updating = false);
    Elem set_double(Key key, double value, bool is_updating = false);
    Elem set_bool(Key key, bool value, bool is_updating = false);
    Elem set_string(Key key, const ValueElem::Text& value, bool is_updating = false);
    Elem set_object(Key key, const Engine::Value& value, bool is_updating = false);
    Elem set_int_array(Key key, const SharedArray<int>& value, bool is_updating = false);
    Elem set_float_array(Key key, const SharedArray<float>& value, bool is_updating = false);
    Elem set_double_array(Key key, const SharedArray<double>& value, bool is_updating = false);
    Elem set_string_array(Key key, const SharedArray<std::string>& value, bool is_updating = false);
    void set_clone(const Elem& elem);

    bool has_key(std::uint32_t hash) const { return find_in_chain(hash) != nullptr; }
    bool is_type(std::uint32_t hash, std::uint32_t four_cc_type) const;
    bool is_int(std::uint32_t hash) const { return is_type(hash, ValueElem::TYPE_INT); }
    bool is_float(std::uint32_t hash) const { return is_type(hash, ValueElem::TYPE_FLOAT); }
    bool is_double(std::uint32_t hash) const { return is_type(hash, ValueElem::TYPE_DOUBLE); }
    bool is_bool(std::uint32_t hash) const { return is_type(hash, ValueElem::TYPE_BOOL); }
    bool is_string(std::uint32_t hash) const { return is_type(hash, ValueElem::TYPE_STRING); }
    bool is_object(std::uint32_t hash) const { return is_type(hash, ValueElem::TYPE_OBJECT); }
    bool is_int_array(std::uint32_t hash) const { return is_type(hash, ValueElem::TYPE_INT_ARRAY); }
    bool is_float_array(std::uint32_t hash) const { return is_type(hash, ValueElem::TYPE_FLOAT_ARRAY); }
    bool is_double_array(std::uint32_t hash) const { return is_type(hash, ValueElem::TYPE_DOUBLE_ARRAY); }
    bool is_string_array(std::uint32_t hash) const { return is_type(hash, ValueElem::TYPE_STRING_ARRAY); }

    // These look in this registry alone.
    Elem find_by_key(std::uint32_t hash) const { return m_values.value_or(hash); }
    Elem find_by_order(int order) const;
    Elem find_by_index(int index) const;
    void set_order(std::uint32_t hash, int order);
    void clear_elem(std::uint32_t hash);
    void clear_all();
    void remove_elem(std::uint32_t hash);
    void remove_all();

    void clone(const ValueRegistry& source);
    /// Merges `source` in as a layer of that priority. A key takes the type that it has in its lowest layer.
    void overlay(const ValueRegistry& source, int order);

    /// Replaces each "${key}" by the key's text.
    std::string expand_tags(std::string_view to_expand) const;

    /// The element's text for a listing, with a secret masked.
    std::string get_display_text(const ValueElem& elem) const;
    /// One line for each value whose name contains the filter.
    std::string get_debug_status(std::string_view filter = {}) const;

private:
    const ValueElem* find_in_chain(std::uint32_t hash) const;
    void overlay_elem(const ValueElem& incoming, int order);
    void copy_names(const ValueRegistry& source);

    template <class Class, class Write>
    Elem write(const Key& key, const Write& write_value);

    std::unordered_map<std::uint32_t, std::string> m_name_lookup;
    Engine::OrderedMap<std::uint32_t, Elem> m_values;
    const ValueRegistry* m_fallback = nullptr;
    std::string m_name;
};

}  // namespace Ostrik
