/*
 * Drives the paged arrays, raw blocks and arenas under an artificial heap limit, so that pages are
 * forced out to swap files and read back. A test typically sets the limit, fills more pages than
 * fit, and then looks at the values, the codes given to the out-of-memory callback, the amount in
 * use and the files in the temporary folder. Injected file faults make single steps of a page
 * exchange fail. The limits, faults and pins last as long as their scope, so the place of their
 * declaration is part of the test. Death tests cover accesses that must stop the program.
 */
#include "foundation/memory.h"

#include "foundation/arena.h"
#include "foundation/folders.h"
#include "foundation/message_ids.h"
#include "foundation/paged_array.h"
#include "foundation/sanitizer.h"
#include "support/foundation/error_capture.h"
#include "support/foundation/faults.h"
#include "support/foundation/test_folder.h"

#include <gmock/gmock.h>

#include <cstring>
#include <random>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int per_page = PagedArray<int>::per_page;

/// Room for that many pages, whatever the heap adds to each.
constexpr std::size_t pages(int count) {
    // For six pages this gives six and a half: the half absorbs the overhead of the heap and is
    // still too small for a seventh page.
    return count * PAGE_SIZE + PAGE_SIZE / 2;
}

void fill(PagedArray<int>& array, int page_count) {
    // Each element holds its own index, so a value read back shows whether it came from the right
    // place.
    for (int index = 0; index < page_count * per_page; ++index)
        array.push_back(index);
}

class Memory : public testing::Test {
protected:
    Memory() {
        // The members are built before this body runs, so the test folder is already in place when
        // the memory system starts. The codes are kept in the order of arrival.
        mem_init([this](OutOfMemoryCode code) { codes.push_back(code); });
    }

    TestFolder folder;
    std::vector<OutOfMemoryCode> codes;
};

TEST_F(Memory, ArraysManyTimesTheHeapReadBackIntact) {
    struct Record {
        int values[11];
    };
    const HeapLimit limit(pages(6));
    // This array gets a swap slot of its own, which lets the size of its file be checked at the
    // end.
    PagedArray<Record> records(page_slot_take());
    PagedArray<int> numbers;
    PagedRows<int> rows(1000);
    // The expected values begin as zeros, so an element reached for the first time must read as
    // zero although nothing was stored there.
    std::vector<int> expected(30000);
    std::mt19937 random(1);
    for (int step = 0; step < 10000; ++step) {
        // An index of 12345 reaches record 12345, number 86415 and row 123, column 45, so the
        // three arrays are visited in different patterns.
        const int index = random() % expected.size();
        // All three are held at once: one reference into each array is always safe.
        int &first = records[index].values[10], &second = numbers[index * 7], &third = rows[index / 100][index % 100];
        ASSERT_THAT((std::array{first, second, third}), testing::Each(expected[index]));
        // The write goes through all three references at once. If fetching the third had pushed
        // out a page of the first two, the new value would be lost and a later visit to this index
        // would fail.
        first = second = third = expected[index] = random();
    }
    // Pages go out constantly during the loop, yet the notice about the first one is given once.
    EXPECT_THAT(codes, ElementsAre(OOM_FIRST_PAGE_OUT));
    EXPECT_THAT(list_files(), ElementsAre("swap0.tmp", "swap1.tmp"));
    // Once pages are out, the available amount turns negative and tells how many bytes the swap
    // files hold.
    EXPECT_EQ(mem_available(), -std::ssize(read_file("swap0.tmp")) - std::ssize(read_file("swap1.tmp")));
    // With 372 records to a page, 30000 records need 80 full pages and one more. The file stays at
    // 81 pages however often they go out, so each has to return to its own place.
    EXPECT_EQ(read_file("swap0.tmp").size(), (expected.size() / 372 + 1) * PAGE_SIZE) << "one record a page";
}

TEST_F(Memory, APageInConstantUseIsNotSwapped) {
    const HeapLimit limit(pages(8));
    PagedArray<int> array;
    fill(array, 40);
    const int* const favourite = &array[5];
    for (int page = 1; page < 40; ++page) {
        // This access comes before the fault is set, since it may have to read a page that is out.
        array[page * per_page] = 0;
        // While reads fail, a page that had gone out could not come back, so the next line passes
        // only if page 0 never left memory.
        const FileFault unreadable(FileOperation::read);
        ASSERT_EQ(&array[5], favourite);
    }
}

TEST_F(Memory, PinsHoldAndMayOutliveTheirArray) {
    const HeapLimit limit(pages(3));
    // Declared outside the block so that it outlives the array.
    Pinned<int> pinned;
    {
        PagedArray<int> array;
        fill(array, 10);
        pinned = page_array_at_pinned(array, 7);
        // Visiting nine other pages with room for three would push page 0 out if it were not
        // pinned.
        for (int page = 1; page < 10; ++page)
            array[page * per_page + 7] = -1;
        EXPECT_EQ(*pinned, 7);

        // Together with the first pin, these hold all the pages that fit. A fourth page finds none
        // to push out, and the access becomes fatal.
        const auto second = page_array_at_pinned(array, per_page), third = page_array_at_pinned(array, 2 * per_page);
        EXPECT_EQ(fatal_error_of([&] { array[5 * per_page]; }).number, Error::out_of_memory);
        EXPECT_EQ(codes.back(), OOM_NO_PAGE);
    }
    EXPECT_EQ(*pinned, 7);
    // The page outlived its array because of the pin, and releasing the pin is what brings the
    // amount in use to zero.
    pinned = {};
    EXPECT_EQ(mem_in_use(), 0u);
}

TEST_F(Memory, BlocksPushPagesOutWithoutChangingFolder) {
    write_file("elsewhere/file", "");
    // The current folder differs from the one that takes the swap file, so a page exchange that
    // changed folder and stayed there would be noticed.
    folder_change("elsewhere");
    const HeapLimit limit(pages(10));
    PagedArray<int> array;
    fill(array, 10);
    EXPECT_GT(mem_available(), 0);

    void* block = std::memcpy(mem_alloc(4), "abc", 4);
    // The block now takes the space of seven pages out of ten, so array pages must go out. The
    // contents have to survive the growth.
    block = mem_realloc(block, 7 * PAGE_SIZE);
    EXPECT_STREQ(static_cast<char*>(block), "abc");
    mem_free(block);
    // Freeing the block does not bring the pages back, so the amount stays negative while the swap
    // file is in use.
    EXPECT_LT(mem_available(), 0);
    EXPECT_EQ(folder_current(), folder.path("elsewhere"));
    EXPECT_THAT(list_files(".."), ElementsAre("elsewhere", "swap0.tmp"));

    // The pages that are out must follow the move as well, and the loop below reads them through
    // the new array.
    PagedArray<int> moved = std::move(array);
    // Seven pages of ballast leave room for about three, so going through ten pages requires
    // repeated reading from the file.
    const MemVector<char> crowd(7 * PAGE_SIZE);
    int next = 0;
    for (int page = 0; page < moved.page_count(); ++page)
        for (const int value : moved.page(page))
            ASSERT_EQ(value, next++);
    EXPECT_EQ(next, 10 * per_page);

    moved.clear();
    EXPECT_THAT(list_files(".."), ElementsAre("elsewhere"));
    EXPECT_GT(mem_available(), 0);
}

TEST_F(Memory, ArraysFreedInAnyOrderLeaveTheOthersIntact) {
    // The pages come from runs of memory that empty, go back to the system and are taken again as arrays come and go.
    std::array<PagedArray<int>, 3> arrays;
    // Round 2, array 1 and index 100 give 2000 + 100 + 3 = 2103. The remainder stays below 100, so
    // values of different arrays or rounds never coincide and a mixed-up page is recognised.
    const auto value = [](int which, int round, int index) { return round * 1000 + which * 100 + index % 97; };
    // Arrays named together grow by one page each in turn, so their pages are taken alternately.
    const auto grow = [&](std::initializer_list<int> which_ones, int round) {
        for (int page = 0; page < 150; ++page)
            for (const int which : which_ones)
                for (int index = 0; index < per_page; ++index)
                    arrays[which].push_back(value(which, round, arrays[which].size()));
    };
    const auto intact = [&](int which, int round) {
        for (int index = 0; index < arrays[which].size(); ++index)
            if (arrays[which][index] != value(which, round, index))
                return false;
        // The size is checked too, as an array that lost its end would pass the loop.
        return arrays[which].size() == 150 * per_page;
    };
    grow({0}, 0);
    grow({1, 2}, 0);
    // Array 0 was grown alone, while array 2 took its pages in turn with array 1. Clearing them
    // therefore frees memory in one stretch first and then in between pages that are still needed.
    arrays[0].clear();
    EXPECT_TRUE(intact(1, 0) && intact(2, 0));
    arrays[2].clear();
    grow({0, 2}, 1);
    arrays[1].clear();
    grow({1}, 2);
    EXPECT_TRUE(intact(0, 1) && intact(1, 2) && intact(2, 1));
    for (PagedArray<int>& array : arrays)
        array.clear();
    EXPECT_EQ(mem_in_use(), 0u);
}

TEST_F(Memory, EachFailureReachesTheCallbackWithItsCode) {
    // Reaching page 0 with room for two first writes another page out, a seek and a write, and
    // then reads page 0 in, a seek and a read. The first seek therefore counts as a failed write
    // and the second as a failed read.
    const struct {
        FileOperation operation;
        int nth;
        OutOfMemoryCode code;
        Error error;
    } cases[] = {
        {FileOperation::write, 1, OOM_WRITE_FAILED, Error::swap_write_failed},
        {FileOperation::seek, 1, OOM_SEEK_FAILED, Error::swap_write_failed},
        {FileOperation::seek, 2, OOM_READ_FAILED, Error::swap_file_failed},
        {FileOperation::read, 1, OOM_READ_FAILED, Error::swap_file_failed},
    };
    const HeapLimit limit(pages(2));
    for (const auto& failure : cases) {
        PagedArray<int> array;
        fill(array, 4);
        // Set after the filling, so that the count of operations starts with the access to page 0.
        const FileFault fault(failure.operation, failure.nth);
        EXPECT_EQ(fatal_error_of([&] { array[0]; }).number, failure.error);
        EXPECT_EQ(codes.back(), failure.code);
    }
    PagedArray<int> array;
    // The swap file is tried in two folders in turn, so both attempts have to fail before the
    // error becomes fatal.
    const FileFault in_document_folder(FileOperation::create, 1), in_program_folder(FileOperation::create, 2);
    EXPECT_EQ(fatal_error_of([&] { fill(array, 4); }).number, Error::swap_file_failed);
    EXPECT_EQ(codes.back(), OOM_SWAP_NOT_CREATED);
}

TEST_F(Memory, SlotsAndTheirFiles) {
    // The listing further down no longer shows this file, so starting up must clear what an
    // earlier run left.
    write_file("swap19.tmp", "left by an earlier run");
    mem_init();
    std::vector<SwapSlot*> slots;
    // When no slot is left the call returns null, which ends the loop after the twenty slots, 0 to
    // 19.
    while (SwapSlot* slot = page_slot_take())
        slots.push_back(slot);
    ASSERT_EQ(slots.size(), 20u);

    const HeapLimit limit(pages(2));
    PagedArray<int> array(slots[3]);
    fill(array, 4);
    // A slot cannot be given back while an array uses it. The assignment below moves the array to
    // slot 4, after which the release works once and a second one is refused.
    EXPECT_FALSE(page_slot_release(slots[3]));
    EXPECT_THAT(list_files(), ElementsAre("swap3.tmp"));
    array = PagedArray<int>(slots[4]);
    EXPECT_TRUE(page_slot_release(slots[3]));
    EXPECT_FALSE(page_slot_release(slots[3]));

    fill(array, 4);
    // The array is still alive here. The shutdown empties it and deletes its file, and its later
    // destruction must cope with that.
    mem_shutdown();
    EXPECT_TRUE(array.empty());
    EXPECT_EQ(mem_in_use(), 0u);
    EXPECT_THAT(list_files(), IsEmpty());
}

// The arena and the pages are parcelled out by the program, and the sanitizer must still see past their ends.
class SanitizedMemoryDeathTest : public Memory {
protected:
    void SetUp() override {
        // Without the sanitizer the stray writes would not stop the program, so the tests of this
        // fixture are skipped before their bodies run.
        if (!address_sanitizer)
            GTEST_SKIP() << "built without the address sanitizer";
    }
};

TEST_F(SanitizedMemoryDeathTest, ReachingPastAnArenaRecordIsCaught) {
    const ArenaHandle arena = arena_begin();
    auto* const record = static_cast<char*>(arena_alloc(*arena, 12));
    arena_alloc(*arena, 8);
    // Byte 12 is the first one past the record, in the padding that aligns what follows. Byte 16
    // is the next aligned place, and it must be a guarded gap: if the second record began there,
    // the overrun would go unnoticed.
    EXPECT_DEATH(record[12] = 1, "use-after-poison");
    EXPECT_DEATH(record[16] = 1, "use-after-poison");
}

TEST_F(SanitizedMemoryDeathTest, AReferenceKeptIntoAPageThatWentOutIsCaught) {
    const HeapLimit limit(pages(3));
    PagedArray<int> array;
    fill(array, 1);
    int& kept = array[0];
    // Eight more pages with room for three push page 0 out, and its memory goes back to the heap
    // while the reference still points into it.
    fill(array, 8);
    EXPECT_DEATH(kept = 1, "heap-use-after-free");
}

TEST(PagedArrayDeathTest, ANegativeIndexIsCaught) {
    PagedArray<double> array;
    // The index check works without the sanitizer, so this test does not use the skipping fixture.
    EXPECT_DEATH(array[-1], "check failed");
}

TEST(Arena, RecordsAreZeroedAlignedApartAndFreedTogether) {
    {
        const ArenaHandle arena = arena_begin();
        std::vector<int*> records;
        for (int index = 0; index < 30000; ++index) {
            // The sizes run from 4 to 12 bytes, so many records end off a pointer boundary and the
            // next one has to be moved up.
            records.push_back(static_cast<int*>(arena_alloc(*arena, sizeof(int) + index % 9)));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(records.back()) % alignof(void*), 0u);
            // The exchange checks that the record arrives zeroed and stores its index in the same
            // step. The second loop then proves that no record overlaps another.
            ASSERT_EQ(std::exchange(*records.back(), index), 0);
        }
        for (int index = 0; index < 30000; ++index)
            ASSERT_EQ(*records[index], index);
    }
    // The arena frees all its records when its handle goes out of scope, so nothing may remain in
    // use.
    EXPECT_EQ(mem_in_use(), 0u);
}

} // namespace
