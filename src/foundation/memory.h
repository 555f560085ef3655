// foundation/memory.h: the memory manager, from which all bulk data comes.
//
// It never returns null. When the heap refuses a request, pages of the paged arrays (foundation/paged_array.h) go to
// swap files until the request fits; when that fails too, the application's callback is told and a FatalError is
// thrown. Small texts and lists use the standard containers and never cause a page-out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

enum OutOfMemoryCode {
    OOM_SWAP_NOT_CREATED = 1,
    OOM_NO_PAGE,        ///< A request failed and every resident page is pinned.
    OOM_SEEK_FAILED,    ///< While a page was written.
    OOM_READ_FAILED,    ///< A page cannot be found or read in its swap file.
    OOM_FIRST_PAGE_OUT, ///< A notice, sent once a run: swapping has begun.
    OOM_WRITE_FAILED,
    OOM_LOW_DISK, ///< A notice that this manager never sends.
};

/// Runs inside an allocation. After a code that is not a notice it may free caches and throw; when it returns, the
/// manager raises the error of that code itself.
using OutOfMemoryCallback = std::function<void(OutOfMemoryCode)>;

/// Goes to the document folder and deletes the swap files that an earlier run left there. An empty callback keeps
/// the one registered before. Allocation and paged arrays also work without this call.
void mem_init(OutOfMemoryCallback callback = {});
/// Empties every paged array, releases every swap slot and deletes the swap files.
void mem_shutdown();

/// The contents are not cleared.
[[nodiscard]] void* mem_alloc(std::size_t size);
[[nodiscard]] void* mem_realloc(void* block, std::size_t size);
void mem_free(void* block);

/// The system's free memory in bytes or, once swapping has begun, minus the bytes held in swap files.
std::int64_t mem_available();
/// The bytes of bulk data that the program holds: those handed out, and those of its swap files.
std::int64_t mem_held();

/// Lets a standard container take its storage from the memory manager.
template <class T>
struct MemAllocator {
    using value_type = T;

    MemAllocator() = default;
    template <class Other>
    MemAllocator(const MemAllocator<Other>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(mem_alloc(count * sizeof(T))); }
    void deallocate(T* block, std::size_t) { mem_free(block); }

    friend bool operator==(MemAllocator, MemAllocator) { return true; }
};

/// The owner for a large block that stays in memory (a picture, a bitmap, a hash table). Growing it may page out.
template <class T>
using MemVector = std::vector<T, MemAllocator<T>>;
