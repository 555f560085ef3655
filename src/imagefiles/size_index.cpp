/*
 * Parses lines of a name, width, height and number into an in-memory list, which lookups scan from
 * the front. The start-up reading and the listing of the current folder share one parser, but only
 * the former and a successful replacement change the list in memory.
 */
#include "imagefiles/size_index.h"

#include "foundation/file.h"
#include "foundation/folders.h"
#include "foundation/tokenizer.h"

namespace {

constexpr std::size_t longest_name = 31;

std::vector<EtocEntry> index_entries;

/// The entries of the open input. A line may lack its numbers, as a name does that was just added by hand.
std::vector<EtocEntry> read_entries() {
    std::vector<EtocEntry> entries;
    // Lines past the capacity are left unread.
    while (entries.size() < img_etoc_capacity && tok_peek() != tok_end) {
        EtocEntry& entry = entries.emplace_back();
        entry.name = util_str_copy(tok_read_word(), longest_name);
        // A number that is absent keeps its default: "title 20" sets the width alone.
        for (int* number : {&entry.size.width, &entry.size.height, &entry.number})
            if (const int next = tok_peek_inline(); char_is_digit(next) || next == '-')
                *number = tok_read_int();
        tok_skip_line();
    }
    return entries;
}

} // namespace

void img_etoc_read() {
    const CurrentFolderGuard folder;
    const TokInput input = tok_open_found(img_etoc_file, TokEof::ok);
    index_entries = input ? read_entries() : std::vector<EtocEntry>();
}

// The span views the list itself, so the next img_etoc_read or successful img_etoc_replace
// invalidates it.
std::span<const EtocEntry> img_etoc_entries() {
    return index_entries;
}

std::optional<Size> img_etoc_lookup(std::string_view name) {
    for (const EtocEntry& entry : index_entries)
        if (util_str_iequal(entry.name, name))
            return entry.size;
    return std::nullopt;
}

std::optional<std::vector<EtocEntry>> img_etoc_listed() {
    const TokInput input = tok_open(img_etoc_file, TokEof::ok);
    return input ? std::optional(read_entries()) : std::nullopt;
}

bool img_etoc_replace(std::vector<EtocEntry> entries) {
    SafeFile file(img_etoc_file);
    for (const EtocEntry& entry : entries) {
        // A blank, a tab or a # would end the word early on reading, and an empty name would
        // vanish, hence the quotes.
        const bool is_one_word = entry.name.find_first_of(" \t#") == std::string::npos && !entry.name.empty();
        file.print("%-32s%4d %4d %4d\n", is_one_word ? entry.name : '"' + entry.name + '"', entry.size.width,
                   entry.size.height, entry.number);
    }
    if (!file.commit())
        return false;
    index_entries = std::move(entries);
    return true;
}
