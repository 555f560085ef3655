// foundation/arena.h: room for many small records that die together.
//
// A record costs one pointer increment and never moves; all of them are freed at once with the arena.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

constexpr std::size_t ARENA_BLOCK_SIZE = 81920;
constexpr std::size_t arena_alignment = alignof(void*);

struct Arena;
void arena_free(Arena* arena);
using ArenaHandle = std::unique_ptr<Arena, decltype(&arena_free)>;

ArenaHandle arena_begin();

/// Zero-filled room of at most ARENA_BLOCK_SIZE bytes.
void* arena_alloc(Arena& arena, std::size_t size);

/// A copy of the record in the arena.
template <class T>
T* arena_copy(Arena& arena, const T& record) {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= arena_alignment);
    return new (arena_alloc(arena, sizeof(T))) T(record);
}
