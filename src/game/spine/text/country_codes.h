/*
 * Holds two-letter country codes with their English names, and answers whether a country calls for
 * consent to targeted advertising. The consent answer joins two tests, one handed to the
 * compliance class and one made here against Brazil. Neither test made here reads the table of
 * names, so a country's place in that table says nothing about consent. Nothing here changes at
 * run time, so no setup is needed before a call.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "framework/analytics/publisher/coppa_gdpr_compliance.h"

namespace Trel {

/// ISO 3166 codes, and where the law asks for consent to targeted advertising.
class CountryCodes {
public:
    using Code = std::string_view;

    // The codes are views of string literals, which live as long as the program, so they can be
    // copied and kept freely. A Code made from a temporary std::string has no such guarantee.
    // Comparison is by content and minds the case: "BR" equals BRAZIL, "br" does not. The United
    // Kingdom is "GB" and Greece is "GR"; "UK" and "EL" match nothing here.
    static constexpr Code AUSTRIA = "AT", BELGIUM = "BE", BULGARIA = "BG", CROATIA = "HR", CYPRUS = "CY",
                          CZECH_REPUBLIC = "CZ", DENMARK = "DK", ESTONIA = "EE", FINLAND = "FI", FRANCE = "FR",
                          GERMANY = "DE", GREECE = "GR", HUNGARY = "HU", ICELAND = "IS", IRELAND = "IE", ITALY = "IT",
                          LATVIA = "LV", LIECHTENSTEIN = "LI", LITHUANIA = "LT", LUXEMBOURG = "LU", MALTA = "MT",
                          NETHERLANDS = "NL", NORWAY = "NO", POLAND = "PL", PORTUGAL = "PT", ROMANIA = "RO",
                          SLOVAKIA = "SK", SLOVENIA = "SI", SPAIN = "ES", SWEDEN = "SE", SWITZERLAND = "CH",
                          UNITED_KINGDOM = "GB", BRAZIL = "BR", CANADA = "CA", UNITED_STATES = "US";

    // Has to stand after the codes, since its rows use them. The element type is spelled out
    // because braced rows give to_array nothing to deduce it from, but the length is counted from
    // the rows, so a new country needs no number changed. The names are fixed English and do not
    // pass through the localization tables. There is no index: finding a code means walking the
    // rows.
    static constexpr auto COUNTRY_NAMES =
        std::to_array<std::pair<Code, std::string_view>>({{AUSTRIA, "Austria"},
                                                          {BELGIUM, "Belgium"},
                                                          {BULGARIA, "Bulgaria"},
                                                          {CROATIA, "Croatia"},
                                                          {CYPRUS, "Cyprus"},
                                                          {CZECH_REPUBLIC, "Czech Republic"},
                                                          {DENMARK, "Denmark"},
                                                          {ESTONIA, "Estonia"},
                                                          {FINLAND, "Finland"},
                                                          {FRANCE, "France"},
                                                          {GERMANY, "Germany"},
                                                          {GREECE, "Greece"},
                                                          {HUNGARY, "Hungary"},
                                                          {ICELAND, "Iceland"},
                                                          {IRELAND, "Ireland"},
                                                          {ITALY, "Italy"},
                                                          {LATVIA, "Latvia"},
                                                          {LIECHTENSTEIN, "Liechtenstein"},
                                                          {LITHUANIA, "Lithuania"},
                                                          {LUXEMBOURG, "Luxembourg"},
                                                          {MALTA, "Malta"},
                                                          {NETHERLANDS, "Netherlands"},
                                                          {NORWAY, "Norway"},
                                                          {POLAND, "Poland"},
                                                          {PORTUGAL, "Portugal"},
                                                          {ROMANIA, "Romania"},
                                                          {SLOVAKIA, "Slovakia"},
                                                          {SLOVENIA, "Slovenia"},
                                                          {SPAIN, "Spain"},
                                                          {SWEDEN, "Sweden"},
                                                          {SWITZERLAND, "Switzerland"},
                                                          {UNITED_KINGDOM, "United Kingdom"},
                                                          {BRAZIL, "Brazil"},
                                                          {CANADA, "Canada"},
                                                          {UNITED_STATES, "United States"}});

    // An exact comparison, so an empty or lower-case code gives false.
    static bool is_lgpd_country(Code code) { return code == BRAZIL; }
    // The list of countries is kept by the compliance class. Adding a code above does not alter
    // this answer.
    static bool is_gdpr_country(Code code) { return Velmo::CoppaGdprCompliance::IsGdprCountry(code); }
    // Either law is enough. For "BR" the second test gives true whatever the first says; it runs
    // only when the first is false.
    static bool requires_targeted_ad_consent(Code code) { return is_gdpr_country(code) || is_lgpd_country(code); }
};

}  // namespace Trel
