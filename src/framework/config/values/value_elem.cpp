#include "framework/config/values/value_elem.h"

#include "engine/core/data/json.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Ostrik {

namespace {

std::string json_of(const std::string& text) {
    return Engine::Json::quote(text);
}

// JSON has no word for what is not finite, but a layer file takes a number written as text.
template <std::floating_point Real>
std::string json_of(Real number) {
    const std::string text = Engine::shortest_text(number);
    return std::isfinite(number) ? text : json_of(text);
}

template <class T>
std::string json_of(const SharedArray<T>& array) {
    std::vector<std::string> entries;
    if (array) {
        for (const T& entry : *array) entries.push_back(json_of(entry));
    }
    return "[" + Engine::join(entries, ",") + "]";
}

}  // namespace

std::string_view ValueElem::type_as_string() const {
    switch (m_type) {
        case TYPE_INT: return "Int";
        case TYPE_FLOAT: return "Float";
        case TYPE_DOUBLE: return "Double";
        case TYPE_BOOL: return "Bool";
        case TYPE_STRING: return "String";
        case TYPE_OBJECT: return "Object";
        case TYPE_INT_ARRAY: return "IntArray";
        case TYPE_FLOAT_ARRAY: return "FloatArray";
        case TYPE_DOUBLE_ARRAY: return "DoubleArray";
        case TYPE_STRING_ARRAY: return "StringArray";
        default: return "Unknown";
    }
}

std::string ValueElem::to_json() const {
    switch (m_type) {
        case TYPE_FLOAT: return json_of(get_float());
        case TYPE_DOUBLE: return json_of(get_double());
        case TYPE_STRING: return json_of(get_string().value_or(""));
        case TYPE_FLOAT_ARRAY: return json_of(get_float_array());
        case TYPE_DOUBLE_ARRAY: return json_of(get_double_array());
        case TYPE_STRING_ARRAY: return json_of(get_string_array());
        default: return get_string().value_or("null");
    }
}

}  // namespace Ostrik
