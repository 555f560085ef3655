// foundation/sanitizer.h: lets the address sanitizer see into memory that the program parcels out itself.
//
// Room that is not handed out is poisoned, so that reaching it is reported as for a block of the heap. Without the
// sanitizer these calls do nothing.
#pragma once

#include <cstddef>
#include <sanitizer/asan_interface.h>

#if defined(__SANITIZE_ADDRESS__)
#define LUMIVEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMIVEX_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef LUMIVEX_ADDRESS_SANITIZER
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif

inline void memory_poison(const void* room, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(room, size);
}

inline void memory_unpoison(const void* room, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(room, size);
}
