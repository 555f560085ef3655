#include "foundation/arena.h"

#include "foundation/check.h"

void* Arena::allocate(std::size_t size) {
    CHECK(size <= ARENA_BLOCK_SIZE);
    size = (size + alignment - 1) / alignment * alignment;
    if (used_ + size >= ARENA_BLOCK_SIZE) {
        blocks_.emplace_back(ARENA_BLOCK_SIZE);
        used_ = 0;
    }
    std::byte* const room = blocks_.back().data() + used_;
    used_ += size;
    return room;
}
