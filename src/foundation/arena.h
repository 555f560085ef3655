// foundation/arena.h: room for many small records that die together.
//
// A record costs one pointer increment and never moves; all of them are freed at once with the arena.
#pragma once

#include "foundation/memory.h"

#include <new>
#include <type_traits>

constexpr std::size_t ARENA_BLOCK_SIZE = 81920;

class Arena {
public:
    /// Zero-filled room of at most ARENA_BLOCK_SIZE bytes, aligned for pointers and doubles.
    void* allocate(std::size_t size);

    template <class T>
    T* make(const T& value = {}) {
        static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= alignment);
        return new (allocate(sizeof(T))) T(value);
    }

private:
    static constexpr std::size_t alignment = alignof(void*);

    std::vector<MemVector<std::byte>> blocks_;
    std::size_t used_ = ARENA_BLOCK_SIZE; ///< Of the last block.
};
