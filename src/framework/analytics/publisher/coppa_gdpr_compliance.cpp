/*
 * Answers both questions from one table of countries and ages, so a new row also makes the consent
 * dialog open for that country.
 */
#include "framework/analytics/publisher/coppa_gdpr_compliance.h"

#include <map>

namespace Velmo {
namespace {

constexpr int ADULT_AGE_ELSEWHERE = 16;

const std::map<std::string_view, int> m_minorAgeEUCountries = {
    {"AT", 14}, {"BE", 13}, {"BG", 14}, {"CH", 16}, {"CY", 14}, {"CZ", 15}, {"DE", 16}, {"DK", 13},
    {"EE", 13}, {"ES", 14}, {"FI", 13}, {"FR", 15}, {"GB", 13}, {"GR", 15}, {"HR", 16}, {"HU", 16},
    {"IE", 16}, {"IS", 13}, {"IT", 14}, {"LI", 16}, {"LT", 14}, {"LU", 16}, {"LV", 13}, {"MT", 13},
    {"NL", 16}, {"NO", 13}, {"PL", 16}, {"PT", 13}, {"RO", 16}, {"SE", 13}, {"SI", 15}, {"SK", 16}};

}  // namespace

bool CoppaGdprCompliance::IsGdprCountry(std::string_view country) {
    return m_minorAgeEUCountries.contains(country);
}

// The age in the table is the first that is no longer minor: for AT, 13 is a minor and 14 is not.
// A country outside the table uses 16.
bool CoppaGdprCompliance::IsMinor(int age, std::string_view country) {
    return age < (IsGdprCountry(country) ? m_minorAgeEUCountries.at(country) : ADULT_AGE_ELSEWHERE);
}

}  // namespace Velmo
