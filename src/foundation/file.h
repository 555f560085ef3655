// foundation/file.h: all file input and output.
//
// A File remembers its first failure, so a writer writes everything and asks once, at close(). Whatever replaces the
// user's work goes through SafeFile. Files are binary: no line end is translated.
//
// Scenes come from other systems, so every function here takes names with backslashes and in another case than the
// disk has (file_resolve). Relative names start at the current folder.
#pragma once

#include "foundation/text/format.h"

#include <memory>
#include <optional>
#include <vector>

class File {
public:
    /// An existing regular file, for reading.
    static File open(std::string_view name);
    /// An empty file, replacing any of that name, for writing and reading back.
    static File create(std::string_view name);
    /// For reading and writing; created when missing, never truncated.
    static File update(std::string_view name);

    File() = default;
    File(File&& other) noexcept { swap(other); }
    File& operator=(File other) noexcept {
        swap(other);
        return *this;
    }
    /// Closes without telling how it went.
    ~File() { close(); }

    /// Whether the file is open.
    explicit operator bool() const { return descriptor_ >= 0; }
    /// Whether opening or anything since has failed.
    bool failed() const { return failed_; }

    /// Exactly `size` bytes; with fewer the file has failed and the rest is zero-filled.
    bool read(void* data, std::size_t size);
    /// Up to `size` bytes, fewer only at the end of the file, which is no failure.
    std::size_t read_some(void* data, std::size_t size);
    /// The next byte, or -1 at the end of the file, which is no failure.
    int get() { return next_ < filled_ ? buffer_[next_++] : get_unbuffered(); }

    /// Each returns false once the file has failed.
    bool write(const void* data, std::size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    bool put(int byte) {
        const auto value = static_cast<unsigned char>(byte);
        return write(&value, 1);
    }
    template <class... Args>
    bool print(std::string_view format, const Args&... args) {
        line_.clear();
        text_append(line_, format, args...);
        return write(line_);
    }

    /// From the start of the file; may lie beyond its end.
    bool seek(std::int64_t offset);
    std::int64_t tell() const { return start_ + static_cast<std::int64_t>(next_); }
    std::int64_t size() const;
    bool flush();
    /// True when the file was opened and everything since has succeeded.
    bool close();

private:
    friend class SafeFile;

    File(const std::string& path, int flags);

    int get_unbuffered();
    std::size_t read_at(void* data, std::size_t size, std::int64_t offset);
    void write_at(const void* data, std::size_t size, std::int64_t offset);
    void swap(File& other) noexcept;

    int descriptor_ = -1;
    bool failed_ = false;
    bool sync_on_close_ = false;
    std::unique_ptr<unsigned char[]> buffer_;
    std::int64_t start_ = 0; ///< The offset of the buffer's first byte.
    std::size_t next_ = 0;
    std::size_t filled_ = 0; ///< Bytes read ahead. While it is zero, the bytes before next_ wait to be written.
    std::string line_;
};

/// Writes a temporary file beside the target. The target changes only in commit(), and then at once; without a commit
/// the temporary file is removed. The current folder may change meanwhile. The temporary file is locked until it has
/// its final name, so that file_remove_abandoned can tell it from one that a program killed midway left.
class SafeFile : public File {
public:
    /// The pattern is formatted with the first number that gives a new name. A target that is read-only or not a
    /// regular file is refused: the file is then not open.
    explicit SafeFile(std::string_view target, std::string_view temporary_pattern = "lmx%d.tmp");
    SafeFile(SafeFile&& other) noexcept;
    ~SafeFile();

    /// Closes the file, if close() has not, and moves it over the target. With a backup name, the old target is kept
    /// under it, in the same folder. False when anything failed: the target is then as it was.
    [[nodiscard]] bool commit(std::string_view backup_name = {});

private:
    std::string target_, temporary_;
    int lock_ = -1; ///< Holds the lock while the file is closed and renamed.
};

/// Removes the files of the folder whose names the pattern of a SafeFile gives, "lmxdb%d.tmp" and the like, that no
/// running program is still writing: what a save that was killed midway left.
void file_remove_abandoned(std::string_view folder, std::string_view pattern);

/// What tells one version of a file from the next: a file that is replaced, written or touched gets another.
struct FileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, modified_ns = 0;

    bool operator==(const FileStamp&) const = default;
};

/// Nothing when no file has that name.
std::optional<FileStamp> file_stamp(std::string_view name);

/// Of the names that the pattern gives with 0, 1, 2 and so on, the first in the folder that no file has and that is not
/// `taken`; empty when there is none. For the program's own files beside the user's.
std::string file_free_name(std::string_view folder, std::string_view pattern, std::string_view taken = {});

/// The name as the disk spells it, with slashes. Components that exist in no case are kept as they are.
std::string file_resolve(std::string_view name);
/// Whether a file or a folder has that name.
bool file_exists(std::string_view name);
bool file_is_folder(std::string_view name);
/// Whether both names exist and lead to one file or folder.
bool file_is_same(std::string_view first, std::string_view second);
bool file_remove(std::string_view name);
/// Replaces an existing target.
bool file_rename(std::string_view from, std::string_view to);
/// The target becomes exactly the source, or stays as it was. Copying a file onto itself succeeds.
bool file_copy(std::string_view source, std::string_view target);
std::optional<std::string> file_read_all(std::string_view name);
/// Through a SafeFile.
[[nodiscard]] bool file_write_all(std::string_view name, std::string_view contents);

struct FolderEntry {
    std::string name;
    bool is_folder = false;
};

/// Sorted without regard to case; names that begin with "." are left out.
std::vector<FolderEntry> folder_list(std::string_view folder);
