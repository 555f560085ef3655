// The heap and the pages of the paged arrays are one mechanism: each calls the other when memory runs short.
#include "foundation/memory.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/paged_array.h"
#include "foundation/sanitizer.h"
#include "foundation/test_seam.h"
#include "system/machine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

struct SwapSlot {
    bool in_use = false;
    int users = 0;
    File file;
    std::string path;
    std::int64_t size = 0;
};

struct PageDesc {
    PageTable* owner; ///< Null once the array is gone and only pins keep this record.
    std::size_t number;
    int pin_count = 0;
    std::int64_t file_offset = -1; ///< Fixed by the first page-out.
    std::byte* data = nullptr;     ///< Null while the page is not resident; otherwise the page is on the page list.
    PageDesc* older = nullptr;
    PageDesc* newer = nullptr;
};

namespace {

/// A run of pages that the system may back with its large pages.
struct Chunk {
    std::byte* start;
    int pages_out = 0; ///< Handed out, swapped-out pages' blocks included.
};

constexpr std::size_t CHUNK_SIZE = sys::large_page_size;

struct Manager {
    OutOfMemoryCallback callback;
    std::size_t heap_in_use = 0;
    std::array<SwapSlot, SWAP_SLOTS> slots;
    SwapSlot* shared_slot = nullptr; ///< Of the arrays that were given none.
    std::vector<PageTable*> arrays;  ///< Those that have pages.
    PageDesc* oldest = nullptr;
    PageDesc* newest = nullptr;
    std::size_t resident_pages = 0;
    bool swapping_announced = false;
    std::vector<Chunk> chunks;           ///< By address.
    std::vector<std::byte*> free_pages;  ///< In chunks, to be handed out before the rest of the last chunk.
    std::byte* fresh_page = nullptr;     ///< The first page of the last chunk that was never handed out.
    std::byte* last_chunk_end = nullptr; ///< Of the chunk being filled.
};

Manager& manager() {
    // Never destroyed: arrays with static storage give their pages back while the program exits.
    static auto& state = *new Manager;
    return state;
}

[[noreturn]] void give_up(OutOfMemoryCode code) {
    if (manager().callback)
        manager().callback(code);
    if (code == OOM_NO_PAGE)
        err_raise(Error::out_of_memory);
    err_raise(code == OOM_SEEK_FAILED || code == OOM_WRITE_FAILED ? Error::swap_write_failed : Error::swap_file_failed);
}

/// Allocates or resizes a block; null, and no change, when the heap refuses.
void* heap_resize(void* block, std::size_t size) {
    const std::size_t others = manager().heap_in_use - malloc_usable_size(block);
    const std::size_t limit = foundation_seam().heap_limit;
    if (others > limit || size > limit - others)
        return nullptr;
    void* const resized = std::realloc(block, size);
    if (resized)
        manager().heap_in_use = others + malloc_usable_size(resized);
    return resized;
}

// Pages come from chunks of many, whose memory the system may back with its large pages: the tracer reads nodes and
// faces all over tens of megabytes, and with small pages many of those reads would also miss in the processor's
// address translation. A large page is backed whole when it is first touched, so freed pages are taken again first
// and the last chunk is filled in order; a chunk whose pages are all free goes back to the system, unless it is the
// one being filled. A page costs the heap what it holds: the chunk's rest is not counted. Where the system gives no
// chunk, and under the address sanitizer, which must see a reference kept into a freed page, pages come from the heap.

Chunk* chunk_of(const std::byte* page) {
    std::vector<Chunk>& chunks = manager().chunks;
    const auto address = reinterpret_cast<std::uintptr_t>(page);
    const auto* const start = reinterpret_cast<const std::byte*>(address - address % CHUNK_SIZE);
    const auto found = std::ranges::lower_bound(chunks, start, {}, &Chunk::start);
    return found != chunks.end() && found->start == start ? &*found : nullptr;
}

/// Null when the system gives no chunk.
std::byte* chunk_page_take() {
    Manager& state = manager();
    std::byte* page = nullptr;
    if (!state.free_pages.empty()) {
        page = state.free_pages.back();
        state.free_pages.pop_back();
    } else {
        if (state.fresh_page == state.last_chunk_end) {
            auto* const start = static_cast<std::byte*>(sys::large_room_reserve(CHUNK_SIZE));
            if (!start)
                return nullptr;
            state.chunks.insert(std::ranges::upper_bound(state.chunks, start, {}, &Chunk::start), Chunk{start});
            state.fresh_page = start;
            state.last_chunk_end = start + CHUNK_SIZE;
        }
        page = std::exchange(state.fresh_page, state.fresh_page + PAGE_SIZE);
    }
    ++chunk_of(page)->pages_out;
    return page;
}

void chunk_page_free(Chunk& chunk, std::byte* page) {
    Manager& state = manager();
    std::byte* const end = chunk.start + CHUNK_SIZE;
    if (--chunk.pages_out > 0 || end == state.last_chunk_end) {
        state.free_pages.push_back(page);
        return;
    }
    std::erase_if(state.free_pages, [&](const std::byte* free) { return free >= chunk.start && free < end; });
    sys::large_room_release(chunk.start, CHUNK_SIZE);
    std::erase_if(state.chunks, [&](const Chunk& other) { return &other == &chunk; });
}

/// Null, and nothing taken, when the heap refuses.
std::byte* page_block_take() {
    Manager& state = manager();
    const std::size_t limit = foundation_seam().heap_limit;
    if (!address_sanitizer && state.heap_in_use <= limit && PAGE_SIZE <= limit - state.heap_in_use)
        if (std::byte* const page = chunk_page_take()) {
            state.heap_in_use += PAGE_SIZE;
            return page;
        }
    return static_cast<std::byte*>(heap_resize(nullptr, PAGE_SIZE));
}

/// To make room for a block of the heap, the page's memory goes back to the system.
void page_block_free(std::byte* block, bool for_heap = false) {
    Chunk* const chunk = block && !address_sanitizer ? chunk_of(block) : nullptr;
    if (!chunk) {
        mem_free(block);
        return;
    }
    if (for_heap)
        sys::large_room_discard(block, PAGE_SIZE);
    manager().heap_in_use -= PAGE_SIZE;
    chunk_page_free(*chunk, block);
}

void list_append(PageDesc& page) {
    Manager& state = manager();
    page.older = std::exchange(state.newest, &page);
    (page.older ? page.older->newer : state.oldest) = &page;
    ++state.resident_pages;
}

void list_unlink(PageDesc& page) {
    Manager& state = manager();
    (page.older ? page.older->newer : state.oldest) = page.newer;
    (page.newer ? page.newer->older : state.newest) = page.older;
    page.older = page.newer = nullptr;
    --state.resident_pages;
}

void make_newest(PageDesc& page) {
    list_unlink(page);
    list_append(page);
}

PageDesc* page_desc_new(PageTable& array, std::size_t number) {
    return new PageDesc{&array, number};
}

/// A page belongs to its array and to its pins; the last of them to let go frees it.
void free_if_unowned(PageDesc& page) {
    if (page.owner || page.pin_count > 0)
        return;
    page_block_free(page.data);
    delete &page;
}

void page_array_unpin(PageDesc& page) {
    --page.pin_count;
    free_if_unowned(page);
}

/// Their records in the swap file are abandoned.
void page_array_destroy(const std::vector<PageDesc*>& pages) {
    for (PageDesc* page : pages) {
        if (!page)
            continue;
        if (page->data)
            list_unlink(*page);
        page->owner = nullptr;
        free_if_unowned(*page);
    }
}

std::string swap_file_name(std::ptrdiff_t slot) {
    return text_format("swap%d.tmp", slot);
}

void remove_stale_swap_files() {
    for (int slot = 0; slot < SWAP_SLOTS; ++slot)
        if (!manager().slots[slot].file)
            file_remove(swap_file_name(slot));
}

/// By full path, since this happens inside allocations, whose callers rely on the current folder.
void open_swap_file(SwapSlot& slot) {
    const std::string name = swap_file_name(&slot - manager().slots.data());
    for (const FolderKind kind : {FolderKind::document, FolderKind::program}) {
        slot.path = path_join(folder_get(kind).path, name);
        // A file of that name may be in use by another run of the program, which keeps it when it is unlinked.
        file_remove(slot.path);
        slot.file = File::update(slot.path);
        if (slot.file)
            return;
    }
    give_up(OOM_SWAP_NOT_CREATED);
}

void close_swap_file(SwapSlot& slot) {
    if (slot.file)
        file_remove(slot.path);
    slot.file = {};
    slot.size = 0;
}

void write_page(SwapSlot& slot, PageDesc& page) {
    if (!slot.file)
        open_swap_file(slot);
    const std::int64_t offset = page.file_offset >= 0 ? page.file_offset : slot.size;
    if (!slot.file.seek(offset))
        give_up(OOM_SEEK_FAILED);
    if (!slot.file.write(page.data, PAGE_SIZE) || !slot.file.flush())
        give_up(OOM_WRITE_FAILED);
    page.file_offset = offset;
    slot.size = std::max<std::int64_t>(slot.size, offset + PAGE_SIZE);
}

/// Of the pages in all swap files, whether or not their arrays still live.
std::int64_t swapped_bytes() {
    std::int64_t total = 0;
    for (const SwapSlot& slot : manager().slots)
        total += slot.size;
    return total;
}

} // namespace

/// The operations that reach into a PageTable.
class Pager {
public:
    /// Writes one page to its swap file and returns the block that held it.
    static std::byte* page_swap_out() {
        PageDesc* page = least_recently_used();
        if (page && !std::exchange(manager().swapping_announced, true) && manager().callback) {
            manager().callback(OOM_FIRST_PAGE_OUT);
            page = least_recently_used(); // The notice may have used or freed any page.
        }
        if (!page)
            give_up(OOM_NO_PAGE);
        write_page(slot_of(*page->owner), *page);
        list_unlink(*page);
        return std::exchange(page->data, nullptr);
    }

    static SwapSlot& slot_of(PageTable& array) {
        if (!array.slot_) {
            SwapSlot*& shared = manager().shared_slot;
            if (!shared && !(shared = page_slot_take()))
                give_up(OOM_SWAP_NOT_CREATED);
            array.slot_ = shared;
            ++shared->users;
        }
        return *array.slot_;
    }

    static void leave_slot(PageTable& array) {
        SwapSlot* const slot = std::exchange(array.slot_, nullptr);
        if (slot && --slot->users == 0 && slot == manager().shared_slot)
            page_slot_release(std::exchange(manager().shared_slot, nullptr));
    }

private:
    /// A page used since the last sweep gets a second chance, so two sweeps are the most it takes.
    static PageDesc* least_recently_used() {
        for (std::size_t turns = 2 * manager().resident_pages; turns > 0; --turns) {
            PageDesc& page = *manager().oldest;
            const bool used = std::exchange(page.owner->mapped_[page.number], nullptr) != nullptr;
            if (!used && page.pin_count == 0 && page.number != page.owner->current_)
                return &page;
            make_newest(page);
        }
        return nullptr;
    }
};

namespace {

std::byte* page_block_new() {
    for (;;) {
        if (std::byte* const block = page_block_take())
            return block;
        std::byte* const freed = Pager::page_swap_out();
        // Under the address sanitizer the page goes back to the heap, so that a reference kept into it is caught.
        if (!address_sanitizer)
            return freed;
        mem_free(freed);
    }
}

} // namespace

void mem_init(OutOfMemoryCallback callback) {
    if (callback)
        manager().callback = std::move(callback);
    folder_document();
    remove_stale_swap_files();
}

void mem_shutdown() {
    Manager& state = manager();
    while (!state.arrays.empty())
        state.arrays.back()->clear();
    // A slot stays taken while an array, now empty, still names it.
    for (SwapSlot& slot : state.slots) {
        close_swap_file(slot);
        page_slot_release(&slot);
    }
    if (folder_change(folder_get(FolderKind::document).path))
        remove_stale_swap_files();
}

void* mem_alloc(std::size_t size) {
    return mem_realloc(nullptr, size);
}

void* mem_realloc(void* block, std::size_t size) {
    constexpr std::size_t smallest_block = 2;
    for (;;) {
        if (void* const resized = heap_resize(block, std::max(size, smallest_block)))
            return resized;
        page_block_free(Pager::page_swap_out(), true);
    }
}

void mem_free(void* block) {
    manager().heap_in_use -= malloc_usable_size(block);
    std::free(block);
}

std::int64_t mem_available() {
    const std::int64_t swapped = swapped_bytes();
    return swapped > 0 ? -swapped : sys::free_memory();
}

std::int64_t mem_held() {
    return static_cast<std::int64_t>(manager().heap_in_use) + swapped_bytes();
}

std::size_t mem_in_use() {
    return manager().heap_in_use;
}

SwapSlot* page_slot_take() {
    for (SwapSlot& slot : manager().slots)
        if (!std::exchange(slot.in_use, true))
            return &slot;
    return nullptr;
}

bool page_slot_release(SwapSlot* slot) {
    if (!slot || !slot->in_use || slot->users > 0)
        return false;
    close_swap_file(*slot);
    slot->in_use = false;
    return true;
}

PagePin::PagePin(PageDesc& page) : page_(&page) {
    ++page.pin_count;
}

PagePin::~PagePin() {
    if (page_)
        page_array_unpin(*page_);
}

PageTable::PageTable(SwapSlot* slot) : slot_(slot) {
    if (slot)
        ++slot->users;
}

PageTable::~PageTable() {
    clear();
    Pager::leave_slot(*this);
}

void PageTable::clear() {
    if (!pages_.empty())
        std::erase(manager().arrays, this);
    page_array_destroy(std::exchange(pages_, {}));
    mapped_ = {};
    mapped_pages_ = 0;
    count = 0;
    if (slot_ == manager().shared_slot)
        Pager::leave_slot(*this);
}

void PageTable::swap(PageTable& other) noexcept {
    if (!pages_.empty() || !other.pages_.empty())
        for (PageTable*& array : manager().arrays)
            array = array == this ? &other : array == &other ? this : array;
    std::swap(count, other.count);
    std::swap(mapped_, other.mapped_);
    std::swap(mapped_pages_, other.mapped_pages_);
    std::swap(current_, other.current_);
    std::swap(pages_, other.pages_);
    std::swap(slot_, other.slot_);
    for (PageTable* array : {this, &other})
        for (PageDesc* page : array->pages_)
            if (page)
                page->owner = array;
}

std::byte* PageTable::page_swap_in(std::size_t number) {
    if (number >= pages_.size()) {
        if (pages_.empty())
            manager().arrays.push_back(this);
        mapped_.resize(number + 1);
        mapped_pages_ = mapped_.size();
        pages_.resize(number + 1);
    }
    if (!pages_[number])
        pages_[number] = page_desc_new(*this, number);
    PageDesc& page = *pages_[number];

    if (page.data) {
        make_newest(page);
    } else {
        std::byte* const data = page_block_new();
        if (page.file_offset < 0) {
            std::memset(data, 0, PAGE_SIZE);
        } else if (!slot_->file.seek(page.file_offset) || !slot_->file.read(data, PAGE_SIZE)) {
            page_block_free(data);
            give_up(OOM_READ_FAILED);
        }
        page.data = data;
        list_append(page);
    }
    current_ = number;
    return mapped_[number] = page.data;
}
