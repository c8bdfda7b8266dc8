#pragma once

#include "engine/core/data/value.h"
#include "framework/foundation/runtime/singleton.h"

namespace Ostrik {

/// The options that a tester has set for this game. A failed read leaves the type's default in `value`.
class QAToolkitGameOptions : public Singleton<QAToolkitGameOptions> {
public:
    using Key = std::string_view;

    static constexpr Key QA_TOOLKIT_OPTIONS_ENABLED_KEY = "GameOptionsEnabled";
    static constexpr std::string_view GAME_OPTIONS_FILE_NAME = "GameOptions.txt";

    void initialize();

    bool IsEnabled() const { return m_is_enabled; }
    const std::string& OptionsFilePath() const { return m_options_file_path; }
    const Engine::ValueMap& Options() const { return m_options; }

    bool try_get_option_value(Key key, Engine::Value& value) const;
    bool try_get_bool(Key key, bool& value) const;
    bool try_get_int(Key key, int& value) const;
    bool game_specific_double(Key key, double& value) const;
    bool try_get_string(Key key, std::string& value) const;
    bool try_get_list(Key key, std::shared_ptr<Engine::ValueList>& value) const;
    bool try_get_dictionary(Key key, std::shared_ptr<Engine::ValueMap>& value) const;

    /// Both save the file, and do nothing while the options are disabled.
    void set_option(Key key, Engine::Value value);
    void clear_option(Key key);
    void save_game_options_file() const;

private:
    template <class T, class Convert>
    bool read_scalar(Key key, T& value, std::string_view error_format, Convert convert) const;

    std::string m_options_file_path;
    Engine::ValueMap m_options;
    bool m_is_enabled = false;
};

}  // namespace Ostrik
