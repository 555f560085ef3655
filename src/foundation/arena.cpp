#include "foundation/arena.h"

#include "foundation/check.h"
#include "foundation/memory.h"
#include "foundation/sanitizer.h"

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

namespace {

/// Under the address sanitizer records keep a poisoned gap between them, so that running past one is caught.
constexpr std::size_t gap = address_sanitizer ? arena_alignment : 0;

} // namespace

void* arena_alloc(Arena& arena, std::size_t size) {
    CHECK(size <= ARENA_BLOCK_SIZE);
    const std::size_t taken = (size + arena_alignment - 1) / arena_alignment * arena_alignment + gap;
    if (arena.used + taken >= ARENA_BLOCK_SIZE) {
        memory_poison(arena.blocks.emplace_back(ARENA_BLOCK_SIZE).data(), ARENA_BLOCK_SIZE);
        arena.used = 0;
    }
    std::byte* const room = arena.blocks.back().data() + arena.used;
    memory_unpoison(room, size);
    arena.used += taken;
    return room;
}
