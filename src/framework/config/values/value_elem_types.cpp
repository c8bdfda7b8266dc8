#include "framework/config/values/value_elem_types.h"

#include "engine/core/numbers.h"
#include "engine/core/text/format.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Ostrik {

namespace {

template <class To, class From>
To convert(From value) {
    if constexpr (std::is_floating_point_v<From> && std::is_same_v<To, bool>) {
        return !Engine::approximately(static_cast<float>(value), 0);
    } else if constexpr (std::is_floating_point_v<From> && std::is_same_v<To, int>) {
        return Engine::floor_to_int(value);
    } else {
        return static_cast<To>(value);
    }
}

template <class T>
std::optional<T> parse(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) return Engine::parse_bool(text);
    if constexpr (std::is_same_v<T, int>) return Engine::parse_int(text);
    if constexpr (std::is_same_v<T, float>) return Engine::parse_float(text, Engine::DigitGroups::Allow);
    if constexpr (std::is_same_v<T, double>) return Engine::parse_double(text, Engine::DigitGroups::Allow);
}

template <class T>
SharedArray<T> parse_list(std::string_view text) {
    auto array = std::make_shared<std::vector<T>>();
    for (const auto& piece : Engine::split(text, ',')) array->push_back(parse<T>(piece).value_or(0));
    return array;
}

template <class T>
std::string text_of(const T& value, std::string_view format) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return '"' + value + '"';
    } else {
        return Engine::format_number(value, format);
    }
}

template <class T>
SharedArray<T> copy_of(const SharedArray<T>& array) {
    return array ? std::make_shared<std::vector<T>>(*array) : nullptr;
}

}  // namespace

template <class T, std::uint32_t TAG>
void ValueElemScalar<T, TAG>::set_elem(const ValueElem& source, bool is_updating) {
    if constexpr (std::is_same_v<T, bool>) this->store(source.get_bool(), is_updating);
    if constexpr (std::is_same_v<T, int>) this->store(source.get_int(), is_updating);
    if constexpr (std::is_same_v<T, float>) this->store(source.get_float(), is_updating);
    if constexpr (std::is_same_v<T, double>) this->store(source.get_double(), is_updating);
}

template <class T, std::uint32_t TAG>
int ValueElemScalar<T, TAG>::get_int(int) const {
    return convert<int>(this->m_value);
}

template <class T, std::uint32_t TAG>
void ValueElemScalar<T, TAG>::set_int(int value, bool is_updating, int) {
    this->store(convert<T>(value), is_updating);
}

template <class T, std::uint32_t TAG>
float ValueElemScalar<T, TAG>::get_float(int) const {
    return convert<float>(this->m_value);
}

template <class T, std::uint32_t TAG>
void ValueElemScalar<T, TAG>::set_float(float value, bool is_updating, int) {
    this->store(convert<T>(value), is_updating);
}

template <class T, std::uint32_t TAG>
double ValueElemScalar<T, TAG>::get_double(int) const {
    return convert<double>(this->m_value);
}

template <class T, std::uint32_t TAG>
void ValueElemScalar<T, TAG>::set_double(double value, bool is_updating, int) {
    this->store(convert<T>(value), is_updating);
}

template <class T, std::uint32_t TAG>
bool ValueElemScalar<T, TAG>::get_bool() const {
    return convert<bool>(this->m_value);
}

template <class T, std::uint32_t TAG>
void ValueElemScalar<T, TAG>::set_bool(bool value, bool is_updating) {
    this->store(convert<T>(value), is_updating);
}

template <class T, std::uint32_t TAG>
ValueElem::Text ValueElemScalar<T, TAG>::get_string(std::string_view format, int) const {
    return text_of(this->m_value, format);
}

template <class T, std::uint32_t TAG>
void ValueElemScalar<T, TAG>::set_string(const ValueElem::Text& text, bool is_updating, int) {
    this->store_parsed(parse<T>(text.value_or("")), is_updating);
}

int ValueElemString::get_int(int) const {
    return parse<int>(View()).value_or(0);
}

float ValueElemString::get_float(int) const {
    return parse<float>(View()).value_or(0);
}

double ValueElemString::get_double(int) const {
    return parse<double>(View()).value_or(0);
}

bool ValueElemString::get_bool() const {
    return Engine::equals_ignore_case(View(), "true") || View() == "1";
}

SharedArray<int> ValueElemString::get_int_array() const {
    return parse_list<int>(View());
}

SharedArray<float> ValueElemString::get_float_array() const {
    return parse_list<float>(View());
}

SharedArray<double> ValueElemString::get_double_array() const {
    return parse_list<double>(View());
}

template <class Self, class T, std::uint32_t TAG>
ValueElem::Text ValueElemArray<Self, T, TAG>::get_string(std::string_view format, int) const {
    std::vector<std::string> entries;
    if (this->m_value) {
        for (const T& entry : *this->m_value) entries.push_back(text_of(entry, format));
    }
    return "[" + Engine::join(entries, ",") + "]";
}

// Whatever changes the length makes a new array, so that those who share the old one keep it as it was.
template <class Self, class T, std::uint32_t TAG>
void ValueElemArray<Self, T, TAG>::delete_array_elem(int index) {
    if (!has_entry(index)) return;
    detach();
    this->m_value->erase(this->m_value->begin() + index);
}

template <class Self, class T, std::uint32_t TAG>
void ValueElemArray<Self, T, TAG>::write_entry(const T& value, int index) {
    if (index < 0) index = get_array_count();
    if (!has_entry(index)) {
        this->m_value = this->m_value ? copy_of(this->m_value) : std::make_shared<std::vector<T>>();
        this->m_value->resize(static_cast<std::size_t>(index) + 1);
    }
    (*this->m_value)[index] = value;
}

template <class Self, class T, std::uint32_t TAG>
void ValueElemArray<Self, T, TAG>::store_copy(const SharedArray<T>& array, bool is_updating) {
    this->store(copy_of(array), is_updating);
}

template <class Self, class T, std::uint32_t TAG>
void ValueElemArray<Self, T, TAG>::detach() {
    this->m_value = copy_of(this->m_value);
}

ValueElem::Text ValueElemStringArray::get_string(std::string_view format, int index) const {
    if (index == NO_INDEX) return ValueElemArray::get_string(format, index);
    return has_entry(index) ? Text((*m_value)[index]) : std::nullopt;
}

void ValueElemStringArray::delete_string_in_array(std::string_view text) {
    if (m_value) delete_array_elem(static_cast<int>(std::ranges::find(*m_value, text) - m_value->begin()));
}

template class ValueElemScalar<bool, ValueElem::TYPE_BOOL>;
template class ValueElemScalar<int, ValueElem::TYPE_INT>;
template class ValueElemScalar<float, ValueElem::TYPE_FLOAT>;
template class ValueElemScalar<double, ValueElem::TYPE_DOUBLE>;
template class ValueElemArray<ValueElemIntArray, int, ValueElem::TYPE_INT_ARRAY>;
template class ValueElemArray<ValueElemFloatArray, float, ValueElem::TYPE_FLOAT_ARRAY>;
template class ValueElemArray<ValueElemDoubleArray, double, ValueElem::TYPE_DOUBLE_ARRAY>;
template class ValueElemArray<ValueElemStringArray, std::string, ValueElem::TYPE_STRING_ARRAY>;

}  // namespace Ostrik
