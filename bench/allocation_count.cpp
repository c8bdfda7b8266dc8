/*
 * Replaces the global operator new and delete with malloc and free, adding one to a per-thread
 * counter at each allocation; callers subtract two readings.
 */
#include "allocation_count.h"

#include <cstdlib>
#include <new>

static thread_local std::uint64_t s_allocations = 0;

std::uint64_t allocation_count() {
    return s_allocations;
}

#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
void* operator new(std::size_t size) {
    ++s_allocations;
    // malloc(0) may return null, which would be taken for a failure, so an empty request asks for
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif
