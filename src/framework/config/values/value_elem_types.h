#pragma once

#include "framework/config/values/value_elem.h"

namespace Ostrik {

/// What the element classes have in common: `Self` holds a `T` under the type tag `TAG`.
template <class Self, class T, std::uint32_t TAG>
class ValueElemOf : public ValueElem {
public:
    explicit ValueElemOf(std::uint32_t name_hash) : ValueElem(TAG, name_hash) {}

    std::shared_ptr<ValueElem> clone(const ValueElem* source = nullptr) const override {
        const auto copy = std::make_shared<Self>(NameHash());
        copy->set_elem(source ? *source : *this, false);
        if (!source) static_cast<ValueElemOf&>(*copy).detach();
        return copy;
    }

    void clear() override { store(T(), false); }

protected:
    /// Stops sharing the value with the element that it came from.
    virtual void detach() {}

    void store(T value, bool is_updating) {
        m_value = std::move(value);
        on_changed(is_updating);
    }

    /// A text that did not parse leaves zero behind, silently.
    void store_parsed(const std::optional<T>& value, bool is_updating) {
        m_value = value.value_or(T());
        if (value) on_changed(is_updating);
    }

    T m_value{};
};

/// A bool or a number. Fractions become ints by rounding down.
template <class T, std::uint32_t TAG>
class ValueElemScalar final : public ValueElemOf<ValueElemScalar<T, TAG>, T, TAG> {
public:
    using ValueElemOf<ValueElemScalar, T, TAG>::ValueElemOf;

    void set_elem(const ValueElem& source, bool is_updating) override;
    int get_int(int index) const override;
    void set_int(int value, bool is_updating, int index) override;
    float get_float(int index) const override;
    void set_float(float value, bool is_updating, int index) override;
    double get_double(int index) const override;
    void set_double(double value, bool is_updating, int index) override;
    bool get_bool() const override;
    void set_bool(bool value, bool is_updating) override;
    ValueElem::Text get_string(std::string_view format, int index) const override;
    void set_string(const ValueElem::Text& text, bool is_updating, int index) override;
};

using ValueElemBool = ValueElemScalar<bool, ValueElem::TYPE_BOOL>;
using ValueElemInt = ValueElemScalar<int, ValueElem::TYPE_INT>;
using ValueElemFloat = ValueElemScalar<float, ValueElem::TYPE_FLOAT>;
using ValueElemDouble = ValueElemScalar<double, ValueElem::TYPE_DOUBLE>;

/// A text, which also reads as the number or the comma-separated numbers that it spells.
class ValueElemString final : public ValueElemOf<ValueElemString, ValueElem::Text, ValueElem::TYPE_STRING> {
public:
    explicit ValueElemString(std::uint32_t name_hash) : ValueElemOf(name_hash) { m_value = ""; }

    /// Without a copy; empty for a missing text.
    std::string_view View() const { return m_value ? *m_value : std::string_view(); }

    void clear() override { store("", false); }
    void set_elem(const ValueElem& source, bool is_updating) override { store(source.get_string(), is_updating); }
    int get_int(int index) const override;
    float get_float(int index) const override;
    double get_double(int index) const override;
    bool get_bool() const override;
    Text get_string(std::string_view, int) const override { return m_value; }
    void set_string(const Text& text, bool is_updating, int) override { store(text, is_updating); }
    SharedArray<int> get_int_array() const override;
    SharedArray<float> get_float_array() const override;
    SharedArray<double> get_double_array() const override;
};

/// Anything at all. It has no text form and is never written to a file.
class ValueElemObject final : public ValueElemOf<ValueElemObject, Engine::Value, ValueElem::TYPE_OBJECT> {
public:
    using ValueElemOf::ValueElemOf;

    void set_elem(const ValueElem& source, bool is_updating) override { store(source.get_object(), is_updating); }
    Engine::Value get_object() const override { return m_value; }
    void set_object(const Engine::Value& object, bool is_updating) override { store(object, is_updating); }
};

/// What the four array classes have in common. An index outside the array reads as zero and deletes nothing.
template <class Self, class T, std::uint32_t TAG>
class ValueElemArray : public ValueElemOf<Self, SharedArray<T>, TAG> {
public:
    using ValueElemOf<Self, SharedArray<T>, TAG>::ValueElemOf;

    ValueElem::Text get_string(std::string_view format, int index) const override;
    int get_array_count() const override { return this->m_value ? static_cast<int>(this->m_value->size()) : 0; }
    void delete_array_elem(int index) override;
    void clear_array() override { this->m_value = nullptr; }

protected:
    bool has_entry(int index) const { return index >= 0 && index < get_array_count(); }
    void write_entry(const T& value, int index);
    void store_copy(const SharedArray<T>& array, bool is_updating);
    void detach() override;
};

class ValueElemIntArray final : public ValueElemArray<ValueElemIntArray, int, ValueElem::TYPE_INT_ARRAY> {
public:
    using ValueElemArray::ValueElemArray;

    void set_elem(const ValueElem& source, bool is_updating) override { store(source.get_int_array(), is_updating); }
    int get_int(int index) const override { return has_entry(index) ? (*m_value)[index] : 0; }
    void set_int(int value, bool, int index) override { write_entry(value, index); }
    SharedArray<int> get_int_array() const override { return m_value; }
    void set_int_array(const SharedArray<int>& array, bool is_updating) override { store_copy(array, is_updating); }
};

class ValueElemFloatArray final : public ValueElemArray<ValueElemFloatArray, float, ValueElem::TYPE_FLOAT_ARRAY> {
public:
    using ValueElemArray::ValueElemArray;

    void set_elem(const ValueElem& source, bool is_updating) override { store(source.get_float_array(), is_updating); }
    void set_float(float value, bool, int index) override { write_entry(value, index); }
    SharedArray<float> get_float_array() const override { return m_value; }
    void set_float_array(const SharedArray<float>& array, bool is_updating) override { store_copy(array, is_updating); }
};

class ValueElemDoubleArray final : public ValueElemArray<ValueElemDoubleArray, double, ValueElem::TYPE_DOUBLE_ARRAY> {
public:
    using ValueElemArray::ValueElemArray;

    void set_elem(const ValueElem& source, bool is_updating) override { store(source.get_double_array(), is_updating); }
    void set_double(double value, bool, int index) override { write_entry(value, index); }
    SharedArray<double> get_double_array() const override { return m_value; }
    void set_double_array(const SharedArray<double>& array, bool is_updating) override {
        store_copy(array, is_updating);
    }
};

class ValueElemStringArray final
    : public ValueElemArray<ValueElemStringArray, std::string, ValueElem::TYPE_STRING_ARRAY> {
public:
    using ValueElemArray::ValueElemArray;

    void set_elem(const ValueElem& source, bool is_updating) override { store(source.get_string_array(), is_updating); }
    Text get_string(std::string_view format, int index) const override;
    void set_string(const Text& text, bool, int index) override { write_entry(text.value_or(""), index); }
    void delete_string_in_array(std::string_view text) override;
    SharedArray<std::string> get_string_array() const override { return m_value; }
    void set_string_array(const SharedArray<std::string>& array, bool is_updating) override {
        store_copy(array, is_updating);
    }
};

}  // namespace Ostrik
