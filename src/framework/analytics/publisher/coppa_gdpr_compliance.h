#pragma once

#include <string_view>

namespace Velmo {

/// Where the GDPR holds, and below which age a player is a minor. Countries are two upper-case letters.
class CoppaGdprCompliance {
public:
    static bool IsGdprCountry(std::string_view country);
    static bool IsMinor(int age, std::string_view country);
};

}  // namespace Velmo
