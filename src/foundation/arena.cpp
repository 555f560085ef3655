#include "foundation/arena.h"

#include "foundation/check.h"
#include "foundation/memory.h"

struct Arena {
    std::vector<MemVector<std::byte>> blocks;
    std::size_t used = ARENA_BLOCK_SIZE; ///< Of the last block.
};

ArenaHandle arena_begin() {
    return {new Arena, arena_free};
}

void arena_free(Arena* arena) {
    delete arena;
}

void* arena_alloc(Arena& arena, std::size_t size) {
    CHECK(size <= ARENA_BLOCK_SIZE);
    size = (size + arena_alignment - 1) / arena_alignment * arena_alignment;
    if (arena.used + size >= ARENA_BLOCK_SIZE) {
        arena.blocks.emplace_back(ARENA_BLOCK_SIZE);
        arena.used = 0;
    }
    std::byte* const room = arena.blocks.back().data() + arena.used;
    arena.used += size;
    return room;
}
