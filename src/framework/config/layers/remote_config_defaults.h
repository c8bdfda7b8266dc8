/*
 * Gives the writers and readers of the registry one spelling for the keys that conditions use. The
 * fixed keys come as text and as a hash made from that text, while the keys of split tests are put
 * together from the test's name on each call.
 */
#pragma once

#include <string>
#include <string_view>

#include "framework/config/values/hash.h"

namespace Ostrik {

/// The registry keys that conditions read.
class RemoteConfigDefaults {
public:
    // No code writes these: a layer supplies them where its conditions need them.
    static constexpr std::string_view LAYER_DEMOGRAPHICS = "demographics";
    static constexpr std::string_view KEY_LOCATION_COUNTRY = "Demographics.Location.Country";
    static constexpr std::string_view KEY_LOCATION_REGION = "Demographics.Location.Region";
    static constexpr std::string_view KEY_LOCATION_CITY = "Demographics.Location.City";
    static constexpr std::string_view KEY_ATTRIB_IS_ORGANIC = "Demographics.Attribution.IsOrganic";
    static constexpr std::string_view KEY_ATTRIB_PROVIDER = "Demographics.Attribution.Provider";
    static constexpr std::string_view KEY_ATTRIB_CAMPAIGN = "Demographics.Attribution.Campaign";

    // These are filled during static initialisation, because `Hash::H` is not constexpr; code that
    // itself runs at that stage may still read 0. Each hash has to be made from the text constant
    // it is named after, or lookups by hash and by text would part ways.
    static inline const std::uint32_t KEY_LOCATION_COUNTRY_HASH = Hash::H(KEY_LOCATION_COUNTRY);
    static inline const std::uint32_t KEY_LOCATION_REGION_HASH = Hash::H(KEY_LOCATION_REGION);
    static inline const std::uint32_t KEY_LOCATION_CITY_HASH = Hash::H(KEY_LOCATION_CITY);
    static inline const std::uint32_t KEY_ATTRIB_IS_ORGANIC_HASH = Hash::H(KEY_ATTRIB_IS_ORGANIC);
    static inline const std::uint32_t KEY_ATTRIB_PROVIDER_HASH = Hash::H(KEY_ATTRIB_PROVIDER);
    static inline const std::uint32_t KEY_ATTRIB_CAMPAIGN_HASH = Hash::H(KEY_ATTRIB_CAMPAIGN);

    /// The names of the layer and the segment whose condition is being judged.
    static constexpr std::string_view KEY_CURRENT_LAYER = "currConfigLayer";
    static constexpr std::string_view KEY_CURRENT_SEGMENT = "currConfigSegment";

    static constexpr std::string_view ABTEST_PREFIX = "ABTest.";
    static constexpr std::string_view ABTEST_ENABLED_SUFFIX = ".Enabled";
    static constexpr std::string_view ABTEST_SEGMENT_SUFFIX = ".Segment";

    // The name goes in unchanged: "Shop" gives "ABTest.Shop.Enabled".
    static std::string test_enabled_key(std::string_view test) {
        return std::string(ABTEST_PREFIX).append(test).append(ABTEST_ENABLED_SUFFIX);
    }
    // Takes the same name as `test_enabled_key`, so that both keys belong to one test: "Shop"
    // gives "ABTest.Shop.Segment".
    static std::string test_segment_key(std::string_view test) {
        return std::string(ABTEST_PREFIX).append(test).append(ABTEST_SEGMENT_SUFFIX);
    }
};

}  // namespace Ostrik
