#pragma once

#include <string>
#include <string_view>

#include "engine/async/routine.h"

namespace Velmo {

/// A client of the consent service: registers a player as a data subject and sets the default purposes. The key,
/// the addresses and the ids are settings ("consent.*").
class ConsentManager {
public:
    static std::string ONETRUST_APIKEY();
    static std::string ONETRUST_URL_CREATEUSER();
    static std::string ONETRUST_URL_GETUSER();
    static std::string ONETRUST_URL_SETPREFS();
    static std::string PURPOSEID_PRIVACYPOLICY();
    static std::string PURPOSEID_CCPACONSENT();

    static void CreateDataSubject(const std::string& id, const std::string& firstname, const std::string& lastname);
    static void SetPrefCenterDefaults(const std::string& id);
    static void GetDataSubject(const std::string& id);

    /// Whether a text can go into a header: no line breaks or other control characters.
    static bool is_header_safe(std::string_view value);
    static std::string create_data_subject_body(const std::string& firstname, const std::string& lastname);

private:
    static Engine::Routine create_routine(std::string id, std::string firstname, std::string lastname);
    static Engine::Routine set_prefs_routine(std::string id);
    static Engine::Routine get_routine(std::string id);
};

}  // namespace Velmo
