#include "framework/diagnostics/qa/qa_toolkit_game_options.h"

#include "engine/device/device.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/foundation/data/object_parser.h"
#include "framework/foundation/time/stopwatch_helper.h"

namespace Ostrik {
namespace {

using Engine::Value;

std::string_view type_name_of(const Value& value) {
    if (value.IsNull()) return "null";
    if (value.IsNumber()) return "a number";
    if (value.IsText()) return "a text";
    if (value.IsList()) return "a list";
    return value.IsMap() ? "a map" : "a boolean";
}

}  // namespace

void QAToolkitGameOptions::initialize() {
    const QAToolkit& toolkit = QAToolkit::Instance();
    m_is_enabled = Engine::Device::IsEditor() || toolkit.is_qatoolkit_system_enabled(QA_TOOLKIT_OPTIONS_ENABLED_KEY);
    if (!m_is_enabled) return QAToolkit::log("QAToolkitGameOptions is disabled.");

    m_options_file_path = std::filesystem::path(toolkit.GameIdentifier()) / GAME_OPTIONS_FILE_NAME;
    m_options = QAToolkit::FileHandler().read_file_as_json_dict(m_options_file_path);
    StopwatchHelper::set_qa_option_reader([](Key key) {
        bool is_set = false;
        return Instance().try_get_bool(key, is_set) && is_set;
    });
    QAToolkit::log("QAToolkitGameOptions enabled and initialized");
}

bool QAToolkitGameOptions::try_get_option_value(Key key, Value& value) const {
    value = nullptr;
    if (!m_is_enabled) return false;
    const Value* option = m_options.get(std::string(key));
    if (option) {
        value = *option;
    } else {
        QAToolkit::log(fmt::format("No value found for key '{0}'", key));
    }
    return option != nullptr;
}

template <class T, class Convert>
bool QAToolkitGameOptions::read_scalar(Key key, T& value, std::string_view error_format, Convert convert) const {
    value = T();
    Value option;
    if (!try_get_option_value(key, option)) return false;
    if (option.IsNull() || convert(option, value, false)) return true;
    const std::string error = fmt::format("{} '{}' does not convert", type_name_of(option), option.to_string());
    QAToolkit::log(fmt::format(fmt::runtime(error_format), key, error));
    return false;
}

bool QAToolkitGameOptions::try_get_bool(Key key, bool& value) const {
    return read_scalar(key, value, "Error converting bool for key '{0}': {1}", ObjectParser::try_convert_to_bool);
}

bool QAToolkitGameOptions::try_get_int(Key key, int& value) const {
    return read_scalar(key, value, "Error converting int for key '{0}': {1}", ObjectParser::try_convert_to_int);
}

bool QAToolkitGameOptions::game_specific_double(Key key, double& value) const {
    return read_scalar(key, value, "Error converting double for key '{0}': {1}", ObjectParser::try_convert_to_double);
}

bool QAToolkitGameOptions::try_get_string(Key key, std::string& value) const {
    Value option;
    const bool is_found = try_get_option_value(key, option);
    value = option.to_string();
    return is_found;
}

bool QAToolkitGameOptions::try_get_list(Key key, std::shared_ptr<Engine::ValueList>& value) const {
    Value option;
    if (try_get_option_value(key, option) && !option.IsList()) {
        QAToolkit::log(
            fmt::format("Error converting List<object> for key '{0}'; was actually {1}", key, type_name_of(option)));
    }
    value = option.as_list();
    return value != nullptr;
}

bool QAToolkitGameOptions::try_get_dictionary(Key key, std::shared_ptr<Engine::ValueMap>& value) const {
    Value option;
    if (try_get_option_value(key, option) && !option.IsMap()) {
        QAToolkit::log(fmt::format("Error converting Dictionary<string, object> for key '{0}'; was actually {1}", key,
                                   type_name_of(option)));
    }
    value = option.as_map();
    return value != nullptr;
}

void QAToolkitGameOptions::set_option(Key key, Value value) {
    if (!m_is_enabled) return;
    m_options[std::string(key)] = std::move(value);
    save_game_options_file();
}

void QAToolkitGameOptions::clear_option(Key key) {
    if (!m_is_enabled) return;
    m_options.erase(std::string(key));
    save_game_options_file();
}

void QAToolkitGameOptions::save_game_options_file() const {
    QAToolkit::FileHandler().write_json_to_file(m_options_file_path, m_options);
}

}  // namespace Ostrik
