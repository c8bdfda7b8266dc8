#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Trel {

/// The legal pages: ours, and the publisher's, which differ by country.
class TrelURLs {
public:
    struct URLInfo {
        std::string Privacy;
        std::string TOS;
    };

    static const URLInfo& URLS_VELMO_NON_EU();
    /// By two-letter country code, matched exactly.
    static const std::map<std::string, URLInfo, std::less<>>& URLS_VELMO_EU();

    static std::string URL_ZANDRIC_TERMS_OF_SERVICE();
    static std::string URL_ZANDRIC_PRIVACY();
    static std::string URL_ZANDRIC_AD_PARTNERS();
    static std::string URL_VELMO_AD_PARTNERS();

    static const URLInfo& get_url(std::string_view country_code);
    static const std::string& get_url_privacy(std::string_view country_code) { return get_url(country_code).Privacy; }
    static const std::string& get_url_tos(std::string_view country_code) { return get_url(country_code).TOS; }
};

}  // namespace Trel
