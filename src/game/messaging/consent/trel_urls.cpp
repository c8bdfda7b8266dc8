/*
 * Gives the pages for privacy and terms that suit a country, as page paths with an optional
 * section after "#". get_url() goes from the particular to the general: the country's own section,
 * then the GB section for other countries under GDPR, then the whole page. The tables are built on
 * first use and live until the program ends, so the references handed out stay valid.
 */
#include "game/messaging/consent/trel_urls.h"

#include <fmt/format.h>

#include "framework/analytics/publisher/coppa_gdpr_compliance.h"

namespace Trel {
namespace {

// Must remain a key of the country table, because get_url() uses the entry without testing that it
// was found.
constexpr std::string_view CODE_UNITED_KINGDOM = "GB";

/// Our terms, privacy notice and partners page, and the publisher's, ship with the game in both languages
/// (Engine::Device::page_file). A country's part of a publisher's page is a section named by its lower-case code.
constexpr std::string_view PAGE_TERMS = "legal/terms";
constexpr std::string_view PAGE_PRIVACY = "legal/privacy";
constexpr std::string_view PAGE_PARTNERS = "legal/partners";
constexpr std::string_view PAGE_PUBLISHER_TERMS = "legal/publisher-terms";
constexpr std::string_view PAGE_PUBLISHER_PRIVACY = "legal/publisher-privacy";
constexpr std::string_view PAGE_PUBLISHER_PARTNERS = "legal/publisher-partners";

std::string section(std::string_view page, std::string_view name) {
    return fmt::format("{}#{}", page, name);
}

TrelURLs::URLInfo regional(std::string_view code) {
    std::string lower(code);
    // Right only for the letters A to Z, so codes must be passed in upper case: 'T' - 'A' + 'a' is
    // 't'.
    for (char& letter : lower) letter = static_cast<char>(letter - 'A' + 'a');
    // Filled by position, privacy before terms; both are strings, so a swap would still compile.
    // "AT" gives "legal/publisher-privacy#at" and "legal/publisher-terms#at".
    return {section(PAGE_PUBLISHER_PRIVACY, lower), section(PAGE_PUBLISHER_TERMS, lower)};
}

}  // namespace

const TrelURLs::URLInfo& TrelURLs::URLS_VELMO_NON_EU() {
    static const URLInfo s_urls{std::string(PAGE_PUBLISHER_PRIVACY), std::string(PAGE_PUBLISHER_TERMS)};
    return s_urls;
}

const std::map<std::string, TrelURLs::URLInfo, std::less<>>& TrelURLs::URLS_VELMO_EU() {
    static const std::map<std::string, URLInfo, std::less<>> s_urls{
        {"AT", regional("AT")}, {"BE", regional("BE")}, {"BR", regional("BR")}, {"FR", regional("FR")},
        {"DE", regional("DE")}, {"ES", regional("ES")}, {"GB", regional("GB")},
    };
    return s_urls;
}

std::string TrelURLs::URL_ZANDRIC_TERMS_OF_SERVICE() {
    return std::string(PAGE_TERMS);
}

std::string TrelURLs::URL_ZANDRIC_PRIVACY() {
    return std::string(PAGE_PRIVACY);
}

std::string TrelURLs::URL_ZANDRIC_AD_PARTNERS() {
    return std::string(PAGE_PARTNERS);
}

std::string TrelURLs::URL_VELMO_AD_PARTNERS() {
    return std::string(PAGE_PUBLISHER_PARTNERS);
}

const TrelURLs::URLInfo& TrelURLs::get_url(std::string_view country_code) {
    const auto& eu = URLS_VELMO_EU();
    // The table compares without making a std::string from the code. "FR" is found, while "fr" is
    // not and goes on to the checks below.
    if (const auto found = eu.find(country_code); !country_code.empty() && found != eu.end()) return found->second;
    if (Velmo::CoppaGdprCompliance::IsGdprCountry(country_code)) return eu.find(CODE_UNITED_KINGDOM)->second;
    return URLS_VELMO_NON_EU();
}

}  // namespace Trel
