#pragma once

#include "engine/core/data/value.h"

// What the suites of ObjectParser and DictionaryExtensions convert.
namespace Ostrik::ConversionFixtures {

ENGINE_ENUM(TestEnum, Zero = 0, One = 1, Test = 10, Invalid = -1);
ENGINE_ENUM(TestEnumTwo, TwoOne = 1, TwoTwo = 2, TwoTest = 10, TwoInvalid = -1);

}  // namespace Ostrik::ConversionFixtures
