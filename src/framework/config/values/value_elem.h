#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "framework/config/values/hash.h"

namespace Ostrik {

/// Null stands for no array, which is not the same as an empty one.
template <class T>
using SharedArray = std::shared_ptr<std::vector<T>>;

/// One typed value of a registry. It answers every getter and setter: by converting, or by ignoring the request.
class ValueElem {
public:
    using Text = std::optional<std::string>;

    static constexpr int NO_INDEX = -1;

    static constexpr std::uint32_t TYPE_INT = Hash::FourCC(u"INT_");
    static constexpr std::uint32_t TYPE_FLOAT = Hash::FourCC(u"FLT_");
    static constexpr std::uint32_t TYPE_DOUBLE = Hash::FourCC(u"DBL_");
    static constexpr std::uint32_t TYPE_BOOL = Hash::FourCC(u"BOOL");
    static constexpr std::uint32_t TYPE_STRING = Hash::FourCC(u"STR_");
    static constexpr std::uint32_t TYPE_OBJECT = Hash::FourCC(u"OBJ_");
    static constexpr std::uint32_t TYPE_INT_ARRAY = Hash::FourCC(u"INTA");
    static constexpr std::uint32_t TYPE_FLOAT_ARRAY = Hash::FourCC(u"FLTA");
    static constexpr std::uint32_t TYPE_DOUBLE_ARRAY = Hash::FourCC(u"DBLA");
    static constexpr std::uint32_t TYPE_STRING_ARRAY = Hash::FourCC(u"STRA");

    /// With the flag `is_updating` that the setter was given.
    Engine::Event<ValueElem&, bool> OnChangedEvent;
    /// Its registry is about to drop it. It stays usable for whoever holds it.
    Engine::Event<ValueElem&> OnDeleteEvent;

    ValueElem(const ValueElem&) = delete;
    virtual ~ValueElem() = default;

    /// Of the same class and name, with the value of `source` or else its own; no order, mark or listeners.
    virtual std::shared_ptr<ValueElem> clone(const ValueElem* source = nullptr) const = 0;
    virtual void clear() = 0;
    /// Takes the other's value, converted to this type. An array is shared, not copied.
    virtual void set_elem(const ValueElem& source, bool is_updating = false) = 0;

    // On an array of their type the setters write one entry, or append with no index, and raise no event.
    virtual int get_int(int /*index*/ = NO_INDEX) const { return 0; }
    virtual void set_int(int, bool /*is_updating*/ = false, int /*index*/ = NO_INDEX) {}
    virtual float get_float(int /*index*/ = NO_INDEX) const { return 0; }
    virtual void set_float(float, bool /*is_updating*/ = false, int /*index*/ = NO_INDEX) {}
    virtual double get_double(int /*index*/ = NO_INDEX) const { return 0; }
    virtual void set_double(double, bool /*is_updating*/ = false, int /*index*/ = NO_INDEX) {}
    virtual bool get_bool() const { return false; }
    virtual void set_bool(bool, bool /*is_updating*/ = false) {}
    virtual Text get_string(std::string_view /*format*/ = {}, int /*index*/ = NO_INDEX) const { return {}; }
    virtual void set_string(const Text&, bool /*is_updating*/ = false, int /*index*/ = NO_INDEX) {}
    virtual Engine::Value get_object() const { return {}; }
    virtual void set_object(const Engine::Value&, bool /*is_updating*/ = false) {}

    virtual int get_array_count() const { return 0; }
    virtual void delete_array_elem(int /*index*/) {}
    virtual void delete_string_in_array(std::string_view) {}
    virtual void clear_array() {}

    // The getters hand out the element's own array; the setters store a copy.
    virtual SharedArray<std::string> get_string_array() const { return nullptr; }
    virtual void set_string_array(const SharedArray<std::string>&, bool /*is_updating*/ = false) {}
    virtual SharedArray<int> get_int_array() const { return nullptr; }
    virtual void set_int_array(const SharedArray<int>&, bool /*is_updating*/ = false) {}
    virtual SharedArray<float> get_float_array() const { return nullptr; }
    virtual void set_float_array(const SharedArray<float>&, bool /*is_updating*/ = false) {}
    virtual SharedArray<double> get_double_array() const { return nullptr; }
    virtual void set_double_array(const SharedArray<double>&, bool /*is_updating*/ = false) {}

    std::uint32_t Type() const { return m_type; }
    bool is_type(std::uint32_t type) const { return m_type == type; }
    std::string_view type_as_string() const;

    std::uint32_t NameHash() const { return m_name_hash; }
    void set_name_hash(std::uint32_t name_hash) { m_name_hash = name_hash; }

    /// The priority of the layer that set it last.
    int Order() const { return m_order; }
    void set_order(int order) { m_order = order; }

    void mark_for_save(bool status) { m_save = status; }
    bool should_save() const { return m_save; }

    /// The value as well-formed JSON that reads back the same.
    std::string to_json() const;

    void on_changed(bool is_updating) { OnChangedEvent.raise(*this, is_updating); }
    void on_delete() { OnDeleteEvent.raise(*this); }

protected:
    ValueElem(std::uint32_t type, std::uint32_t name_hash) : m_type(type), m_name_hash(name_hash) {}

private:
    std::uint32_t m_type;
    std::uint32_t m_name_hash;
    int m_order = -1;
    bool m_save = false;
};

}  // namespace Ostrik
