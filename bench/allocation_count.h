#pragma once

#include <cstdint>

/// How many times operator new has run on this thread. Stays 0 under the sanitizers, which bring their own.
std::uint64_t allocation_count();
