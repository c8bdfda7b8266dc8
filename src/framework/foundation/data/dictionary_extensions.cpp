#include "framework/foundation/data/dictionary_extensions.h"

#include "engine/core/console.h"
#include "engine/device/device.h"

namespace Ostrik {
namespace {

auto date_converter(std::string_view string_format) {
    return [string_format](const Engine::Value& obj, Engine::DateTime& value, bool show_errors) {
        return ObjectParser::try_convert_to_date_time(obj, value, string_format, show_errors);
    };
}

}  // namespace

bool DictionaryExtensions::try_get_bool(Dict dict, Key key, bool& value, bool show_errors) {
    return read(dict, key, value, __func__, show_errors, ObjectParser::try_convert_to_bool);
}

bool DictionaryExtensions::try_get_string(Dict dict, Key key, std::string& value, bool show_errors) {
    return read(dict, key, value, __func__, show_errors, ObjectParser::try_convert_to_string);
}

bool DictionaryExtensions::try_get_int(Dict dict, Key key, int& value, bool show_errors) {
    return read(dict, key, value, __func__, show_errors, ObjectParser::try_convert_to_int);
}

bool DictionaryExtensions::try_get_double(Dict dict, Key key, double& value, bool show_errors) {
    return read(dict, key, value, __func__, show_errors, ObjectParser::try_convert_to_double);
}

bool DictionaryExtensions::try_get_float(Dict dict, Key key, float& value, bool show_errors) {
    return read(dict, key, value, __func__, show_errors, ObjectParser::try_convert_to_float);
}

bool DictionaryExtensions::try_get_date_time(Dict dict, Key key, DateTime& value, std::string_view string_format,
                                             bool show_errors) {
    return read(dict, key, value, __func__, show_errors, date_converter(string_format));
}

bool DictionaryExtensions::bool_or_default(Dict dict, Key key, bool default_value, bool show_errors) {
    return read_or(dict, key, default_value, "value_or_default_bool", show_errors, ObjectParser::try_convert_to_bool);
}

std::string DictionaryExtensions::string_or_default(Dict dict, Key key, std::string_view default_value,
                                                    bool show_errors) {
    return read_or(dict, key, std::string(default_value), "value_or_default_string", show_errors,
                   ObjectParser::try_convert_to_string);
}

int DictionaryExtensions::int_or_default(Dict dict, Key key, int default_value, bool show_errors) {
    return read_or(dict, key, default_value, "value_or_default_int", show_errors, ObjectParser::try_convert_to_int);
}

double DictionaryExtensions::double_or_default(Dict dict, Key key, double default_value, bool show_errors) {
    return read_or(dict, key, default_value, "value_or_default_double", show_errors,
                   ObjectParser::try_convert_to_double);
}

float DictionaryExtensions::float_or_default(Dict dict, Key key, float default_value, bool show_errors) {
    return read_or(dict, key, default_value, "value_or_default_float", show_errors, ObjectParser::try_convert_to_float);
}

Engine::DateTime DictionaryExtensions::date_time_or_default(Dict dict, Key key, DateTime default_value,
                                                            std::string_view string_format, bool show_errors) {
    return read_or(dict, key, default_value, "value_or_default_date_time", show_errors, date_converter(string_format));
}

const Engine::Value* DictionaryExtensions::find(Dict dict, Key key, std::string_view operation, bool show_errors) {
    const Value* found = dict.map ? dict.map->get(key) : nullptr;
    if (found || !show_errors) return found;
    report(operation, dict.map ? fmt::format("Key not found in dictionary: {}", key) : "dictionary was null!", true);
    return nullptr;
}

void DictionaryExtensions::report(std::string_view operation, std::string_view problem, bool show_errors) {
    if (!show_errors || !Engine::Device::IsDebugBuild()) return;
    Engine::Console::error(fmt::format("DictionaryExtensions: {}: {}", operation, problem));
}

}  // namespace Ostrik
