#include "game/messaging/consent/trel_urls.h"

#include "engine/device/settings.h"
#include "framework/analytics/publisher/coppa_gdpr_compliance.h"

namespace Trel {
namespace {

constexpr std::string_view CODE_UNITED_KINGDOM = "GB";

std::string developer_site() {
    return Engine::Settings::get("legal.developer_site");
}

std::string publisher_site() {
    return Engine::Settings::get("legal.publisher_site");
}

/// Each country's pages lie on the publisher's site for that country.
std::string regional_site(std::string_view code) {
    std::string lower(code);
    for (char& letter : lower) letter = static_cast<char>(letter - 'A' + 'a');
    return fmt::format("{}/{}", publisher_site(), lower);
}

TrelURLs::URLInfo regional(std::string_view code, std::string_view privacy, std::string_view tos) {
    const std::string site = regional_site(code);
    return {site + std::string(privacy), site + std::string(tos)};
}

}  // namespace

const TrelURLs::URLInfo& TrelURLs::URLS_VELMO_NON_EU() {
    static const URLInfo s_urls{publisher_site() + "/corp/privacy.html", publisher_site() + "/corp/tos.html"};
    return s_urls;
}

const std::map<std::string, TrelURLs::URLInfo, std::less<>>& TrelURLs::URLS_VELMO_EU() {
    static const std::map<std::string, URLInfo, std::less<>> s_urls{
        {"AT", regional("AT", "/privacy-policy.html", "/terms-of-use.html")},
        {"BE", regional("BE", "/Politique-de-Confidentialit%C3%A9", "/Conditionsdutilisation")},
        {"BR", regional("BR", "/privacy-policy", "/terms-of-use")},
        {"FR", regional("FR", "/charte", "/conditionsutilisation")},
        {"DE", regional("DE", "/home-datenschutz", "/home-nutzung")},
        {"ES", regional("ES", "/privacidad", "/termsofuse")},
        {"GB", regional("GB", "/privacy-policy", "/terms-of-service")},
    };
    return s_urls;
}

std::string TrelURLs::URL_ZANDRIC_TERMS_OF_SERVICE() {
    return developer_site() + "/termsofservice/";
}

std::string TrelURLs::URL_ZANDRIC_PRIVACY() {
    return developer_site() + "/privacy-policy/";
}

std::string TrelURLs::URL_ZANDRIC_AD_PARTNERS() {
    return developer_site() + "/third-parties";
}

std::string TrelURLs::URL_VELMO_AD_PARTNERS() {
    return Engine::Settings::get("legal.publisher_content") + "/games/advertising_partners/index.html";
}

const TrelURLs::URLInfo& TrelURLs::get_url(std::string_view country_code) {
    const auto& eu = URLS_VELMO_EU();
    if (const auto found = eu.find(country_code); !country_code.empty() && found != eu.end()) return found->second;
    if (Velmo::CoppaGdprCompliance::IsGdprCountry(country_code)) return eu.find(CODE_UNITED_KINGDOM)->second;
    return URLS_VELMO_NON_EU();
}

}  // namespace Trel
