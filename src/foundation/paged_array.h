// foundation/paged_array.h: growable arrays whose pages the memory manager may write to swap files.
//
// Reaching a resident element is a table look-up and one store: nothing is reordered per access. To learn which pages
// are in use, the manager blanks a page's table entry when memory runs short; the next access then takes the slow
// path, which makes the page the most recently used. Pages whose entries stay blank go first.
//
// HOW LONG A REFERENCE IS VALID. Elements never move when an array grows, and a page leaves memory only during a
// page-out, which can happen in mem_alloc, in the growth of a MemVector and in any access to any paged array. Two
// kinds of page are exempt: the one last accessed in each array, and pinned ones. So:
//  - a reference is valid until the next access to the SAME array; other arrays and allocations do not matter;
//  - to hold two elements of one array, copy the first (`const T first = array[i];`) or pin it
//    (`page_array_at_pinned`). `array[i] = array[j]` and `f(array[i], array[j])` break this rule.
#pragma once

#include "foundation/check.h"

#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#undef PAGE_SIZE // Some C libraries define the processor's.
constexpr std::size_t PAGE_SIZE = 16384;
constexpr int SWAP_SLOTS = 20;

/// One swap file, shared by the arrays created on it. The file only grows, until the slot is released.
struct SwapSlot;
struct PageDesc;

/// A free slot, or null when all are taken.
SwapSlot* page_slot_take();
/// Deletes the slot's file. False for a null or free slot, or one on which an array still lives.
bool page_slot_release(SwapSlot* slot);

/// Keeps one page in memory. It may outlive its array.
class PagePin {
public:
    PagePin() = default;
    explicit PagePin(PageDesc& page);
    PagePin(PagePin&& other) noexcept : page_(std::exchange(other.page_, nullptr)) {}
    PagePin& operator=(PagePin other) noexcept {
        std::swap(page_, other.page_);
        return *this;
    }
    ~PagePin();

private:
    PageDesc* page_ = nullptr;
};

/// The pages of one array, whatever they hold. A page is created, zero-filled, when it is first reached.
class PageTable {
public:
    PageTable() = default;
    explicit PageTable(SwapSlot* slot);
    PageTable(PageTable&& other) noexcept { swap(other); }
    PageTable& operator=(PageTable other) noexcept {
        swap(other);
        return *this;
    }
    ~PageTable();

    /// The page that holds an element. A negative index lies far beyond the table, so only the slow path checks it.
    std::byte* page_of(unsigned index, unsigned per_page) {
        const std::size_t page = index / per_page;
        if (page < mapped_pages_ && mapped_[page]) [[likely]] {
            current_ = page;
            return mapped_[page];
        }
        CHECK(static_cast<int>(index) >= 0);
        return page_swap_in(page);
    }
    PagePin pin_current() { return PagePin(*pages_[current_]); }
    /// Frees every page and sets the count to zero; the slot is kept.
    void clear();

    int count = 0; ///< Elements in use.

private:
    friend class Pager;

    [[gnu::cold]] std::byte* page_swap_in(std::size_t number);
    void swap(PageTable& other) noexcept;

    std::vector<std::byte*> mapped_; ///< Null for a page that is absent, or whose use the manager is watching.
    std::size_t mapped_pages_ = 0;   ///< The size of `mapped_`, which the look-up then need not work out.
    std::size_t current_ = 0;
    std::vector<PageDesc*> pages_;
    SwapSlot* slot_ = nullptr;
};

/// An element that stays where it is, whatever else is accessed or allocated, for as long as this object lives.
template <class T>
class Pinned {
public:
    Pinned() = default;
    Pinned(T& element, PagePin pin) : element_(&element), pin_(std::move(pin)) {}

    T& operator*() const { return *element_; }
    T* operator->() const { return element_; }
    T* get() const { return element_; }

private:
    T* element_ = nullptr;
    PagePin pin_;
};

template <class T>
class PagedArray {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) < PAGE_SIZE && alignof(T) <= alignof(std::max_align_t));

public:
    static constexpr unsigned per_page = PAGE_SIZE / sizeof(T);

    /// Swaps to a slot that all such arrays share, and that is taken and released as needed.
    PagedArray() = default;
    explicit PagedArray(SwapSlot* slot) : table_(slot) {}

    int size() const { return table_.count; }
    bool empty() const { return size() == 0; }

    /// Any index from 0 up may be addressed, also beyond size(): bytes never written are zero.
    T& operator[](int index) { return page_array_at(index); }
    const T& operator[](int index) const { return page_array_at(index); }

    /// An element that stays valid whatever else is accessed.
    friend Pinned<T> page_array_at_pinned(PagedArray& array, int index) {
        T& element = array[index];
        return {element, array.table_.pin_current()};
    }

    /// Appends a copy and returns its index. Taken by value, since it may be an element of this array.
    int push_back(T value) {
        page_array_at(size()) = value;
        return table_.count++;
    }
    /// Changes the count alone: no page is freed and no element is initialised.
    void set_size(int size) { table_.count = size; }
    /// Empties the array and gives its memory back.
    void clear() { table_.clear(); }

    int page_count() const { return static_cast<int>((size() + per_page - 1) / per_page); }
    /// The elements in use on one page, for walking the whole array at the speed of a plain one.
    std::span<T> page(int number) {
        const unsigned first = number * per_page, rest = size() - first;
        return {&page_array_at(first), rest < per_page ? rest : per_page};
    }

private:
    T& page_array_at(unsigned index) const {
        return reinterpret_cast<T*>(table_.page_of(index, per_page))[index % per_page];
    }

    mutable PageTable table_;
};

/// The index of the last element; -1 when empty.
template <class T>
int page_array_last(const PagedArray<T>& array) {
    return array.size() - 1;
}

/// Appends `T{}` and returns it.
template <class T>
T& page_array_append(PagedArray<T>& array) {
    return array[array.push_back(T{})];
}

/// The element, after extending the array to hold it.
template <class T>
T& page_array_at_grow(PagedArray<T>& array, int index) {
    if (index >= array.size())
        array.set_size(index + 1);
    return array[index];
}

/// Rows of equal width, chosen at run time: pictures and tiles. A row must be smaller than a page.
template <class T>
class PagedRows {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr int max_width = (PAGE_SIZE - 1) / sizeof(T);

    PagedRows() = default;
    explicit PagedRows(int width, SwapSlot* slot = nullptr) : table_(slot), width_(width) {
        CHECK(width > 0 && width <= max_width);
        per_page_ = PAGE_SIZE / (width * sizeof(T));
    }

    int width() const { return width_; }
    /// Any row from 0 up may be addressed: one never written is zero. Valid as an element of a PagedArray is.
    std::span<T> operator[](int row) { return row_at(row); }
    std::span<const T> operator[](int row) const { return row_at(row); }
    /// Keeps a row valid for as long as the pin lives.
    PagePin pin(int row) const {
        row_at(row);
        return table_.pin_current();
    }
    void clear() { table_.clear(); }

private:
    std::span<T> row_at(unsigned row) const {
        return {reinterpret_cast<T*>(table_.page_of(row, per_page_)) + row % per_page_ * width_, width_};
    }

    mutable PageTable table_;
    unsigned width_ = 0, per_page_ = 1;
};
