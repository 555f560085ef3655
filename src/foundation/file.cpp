/*
 * Reads and writes regular files through a buffer, replaces files by way of a temporary one, and
 * finds names despite differences in case or slashes. A File's buffer serves one direction at a
 * time: filled_ above 0 means bytes read from the disk, while filled_ at 0 with next_ above 0
 * means bytes still to be written at start_. flush() ends either state. Reads and writes never
 * clear failed_, so a caller may check once at the end. SafeFile writes to a locked file beside
 * its target, and commit() renames it into place.
 */
#include "foundation/file.h"

#include "foundation/check.h"
#include "foundation/files/path.h"
#include "foundation/folders.h"
#include "foundation/test_seam.h"
#include "foundation/text/strings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// read_some() compares requests with a quarter of this, so those of 16,384 bytes or more may go
// straight to the caller's memory.
constexpr std::size_t buffer_size = 65536;
constexpr int max_temporary_names = 10000;
constexpr int lock_attempts = 4;

// Lets a hook stand in for a disk fault; with no hook set, nothing is made to fail.
bool made_to_fail(FileOperation operation) {
    const auto& fails = foundation_seam().file_fails;
    return fails && fails(operation);
}

std::optional<struct stat> status_of(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? std::optional(status) : std::nullopt;
}

/// Includes a link that leads nowhere.
bool name_taken(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

template <class Visit>
void for_each_entry(const std::string& folder, Visit visit) {
    const auto close_listing = [](DIR* listing) { closedir(listing); };
    // An empty folder name means the current folder, and a folder that cannot be opened has no
    // entries. The listing includes "." and "..", which visitors have to expect.
    const std::unique_ptr<DIR, decltype(close_listing)> listing(opendir(folder.empty() ? "." : folder.c_str()));
    if (listing)
        while (const dirent* entry = readdir(listing.get()))
            visit(*entry);
}

/// Of several spellings the first in byte order is taken, so that the choice does not depend on the disk.
std::string spelling_in(const std::string& folder, const std::string& name) {
    // An exact match wins without a listing. A name that matches nothing comes back unchanged, so
    // a file about to be created keeps the caller's spelling.
    if (name_taken(path_join(folder, name)))
        return name;
    std::string best;
    for_each_entry(folder, [&](const dirent& entry) {
        if (util_str_iequal(entry.d_name, name) && (best.empty() || entry.d_name < best))
            best = entry.d_name;
    });
    return best.empty() ? name : best;
}

bool rename_exact(const std::string& from, const std::string& to) {
    return !made_to_fail(FileOperation::rename) && rename(from.c_str(), to.c_str()) == 0;
}

/// Saving through a link must change the file behind it, not replace the link.
std::string behind_links(std::string_view name) {
    const std::string path = path_absolute(name);
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? real : path;
}

/// A temporary file's lock is only ever held for the moment of a check, so waiting for it is short.
bool lock_held(int descriptor) {
    int result;
    do
        result = flock(descriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

/// Whether the name still leads to the open file.
bool is_file_of(const std::string& name, int descriptor) {
    struct stat by_name, open;
    // lstat() does not follow links, so a link put in the file's place counts as another file. The
    // device is compared too, because inode numbers repeat from one device to the next.
    return lstat(name.c_str(), &by_name) == 0 && fstat(descriptor, &open) == 0 && by_name.st_dev == open.st_dev &&
           by_name.st_ino == open.st_ino;
}

/// Copies to the end of the source.
bool copy_contents(File& from, File& to) {
    std::vector<char> block(buffer_size);
    // read_some() returns 0 both at the end of the file and when reading fails, so failed() has to
    // tell a complete copy from a broken one.
    while (const std::size_t size = from.read_some(block.data(), block.size()))
        if (!to.write(block.data(), size))
            return false;
    return !from.failed();
}

} // namespace

// Opening without blocking keeps a name that leads to a pipe from hanging the program.
File::File(const std::string& path, int flags) {
    if (!(flags & O_CREAT) || !made_to_fail(FileOperation::create))
        descriptor_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    struct stat status;
    // A folder can be opened for reading too, and so can a device or a pipe. Only regular files
    // are kept, since the offsets and sizes used here suit no others.
    if (descriptor_ >= 0 && (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)))
        ::close(std::exchange(descriptor_, -1));
    failed_ = descriptor_ < 0;
    if (!failed_)
        buffer_ = std::make_unique_for_overwrite<unsigned char[]>(buffer_size);
}

File File::open(std::string_view name) {
    return {file_resolve(name), O_RDONLY};
}

File File::create(std::string_view name) {
    return {file_resolve(name), O_RDWR | O_CREAT | O_TRUNC};
}

File File::update(std::string_view name) {
    return {file_resolve(name), O_RDWR | O_CREAT};
}

// The buffer's state has to travel with the descriptor, because bytes still waiting belong to that
// file at that start_.
void File::swap(File& other) noexcept {
    std::swap(sync_on_close_, other.sync_on_close_);
    std::swap(descriptor_, other.descriptor_);
    std::swap(failed_, other.failed_);
    std::swap(buffer_, other.buffer_);
    std::swap(start_, other.start_);
    std::swap(next_, other.next_);
    std::swap(filled_, other.filled_);
}

// Leaves the descriptor's own position alone, so the members here are the only record of where the
// file stands. A failure returns 0, as the end of the file does, but also sets failed_.
std::size_t File::read_at(void* data, std::size_t size, std::int64_t offset) {
    ssize_t count = -1;
    if (*this && !made_to_fail(FileOperation::read))
        do
            count = pread(descriptor_, data, size, offset);
        while (count < 0 && errno == EINTR);
    failed_ |= count < 0;
    return std::max<ssize_t>(count, 0);
}

void File::write_at(const void* data, std::size_t size, std::int64_t offset) {
    failed_ = failed_ || made_to_fail(FileOperation::write);
    // pwrite() may take only a part: if it accepts 60 of 100 bytes, the next round sends the other
    // 40 to offset + 60. An interrupted call is repeated, but a count of 0 is a failure, or the
    // loop might never end.
    for (std::size_t done = 0; done < size && !failed_;) {
        const ssize_t count = pwrite(descriptor_, static_cast<const char*>(data) + done, size - done, offset + done);
        if (count > 0)
            done += count;
        else
            failed_ = count == 0 || errno != EINTR;
    }
}

// Leaves the buffer empty and start_ at the position that the caller sees. With start_ 0, next_ 10
// and filled_ 500 nothing is written and start_ becomes 10, so a following write lands right after
// the bytes consumed. Waiting bytes that cannot be written are dropped, and failed_ records it.
bool File::flush() {
    if (filled_ == 0 && next_ > 0)
        write_at(buffer_.get(), next_, start_);
    start_ = tell();
    next_ = filled_ = 0;
    return !failed_;
}

// Uses up the buffer first, then refills it or reads directly. Fewer bytes than asked for mean the
// end of the file or a failure.
std::size_t File::read_some(void* data, std::size_t size) {
    auto* const out = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        if (next_ < filled_) {
            const std::size_t count = std::min(size - done, filled_ - next_);
            std::memcpy(out + done, &buffer_[next_], count);
            next_ += count;
            done += count;
            continue;
        }
        flush();
        // Large reads bypass the buffer; swapping in a page would otherwise read three more.
        if (size - done >= buffer_size / 4) {
            const std::size_t count = read_at(out + done, size - done, start_);
            if (count == 0)
                break;
            start_ += static_cast<std::int64_t>(count);
            done += count;
        } else if (filled_ = read_at(buffer_.get(), buffer_size, start_); filled_ == 0) {
            break;
        }
    }
    return done;
}

bool File::read(void* data, std::size_t size) {
    const std::size_t count = read_some(data, size);
    if (count == size)
        return true;
    // Unlike read_some(), this takes a short read for a failure. The rest is zeroed, so a caller
    // who checks only later does not work on leftover bytes.
    std::memset(static_cast<char*>(data) + count, 0, size - count);
    failed_ = true;
    return false;
}

int File::get_unbuffered() {
    unsigned char byte;
    // Bytes come back as 0 to 255, which leaves -1 free for the end of the file or a failure.
    return read_some(&byte, 1) == 1 ? byte : -1;
}

bool File::write(const void* data, std::size_t size) {
    // A file that is not open is marked as failed here and returns below, before its missing
    // buffer is touched.
    failed_ |= !*this;
    if (filled_ > 0 || size > buffer_size - next_)
        flush();
    if (failed_ || size == 0)
        return !failed_;
    // Such a write never fits, so flush() has just run: earlier bytes are out and start_ is where
    // this one belongs.
    if (size > buffer_size) {
        write_at(data, size, start_);
        start_ += static_cast<std::int64_t>(size);
    } else {
        std::memcpy(&buffer_[next_], data, size);
        next_ += size;
    }
    return !failed_;
}

bool File::seek(std::int64_t offset) {
    constexpr std::int64_t farthest = std::int64_t{1} << 62;
    if (!*this || offset < 0 || offset > farthest || made_to_fail(FileOperation::seek)) {
        failed_ = true;
        return false;
    }
    // A jump within the bytes read ahead only moves next_: with start_ and filled_ both 65536,
    // offset 70000 sets it to 4464. A seek to the current position does nothing, so waiting writes
    // stay together.
    if (filled_ > 0 && offset >= start_ && offset - start_ <= static_cast<std::int64_t>(filled_)) {
        next_ = offset - start_;
    } else if (offset != tell()) {
        flush();
        start_ = offset;
    }
    return true;
}

std::int64_t File::size() const {
    struct stat status;
    if (fstat(descriptor_, &status) != 0)
        return 0;
    // Waiting bytes may reach past the end on the disk: 100 bytes there and 50 more appended in
    // the buffer give 150.
    const bool writes_waiting = filled_ == 0 && next_ > 0;
    return std::max<std::int64_t>(status.st_size, writes_waiting ? tell() : 0);
}

bool File::close() {
    if (*this) {
        flush();
        // Some file systems cannot synchronise; that is no reason to refuse the save.
        failed_ |= sync_on_close_ && fdatasync(descriptor_) != 0 && errno != EINVAL && errno != ENOTSUP;
        // Has to be asked while the descriptor is still open.
        const bool written = (fcntl(descriptor_, F_GETFL) & O_ACCMODE) != O_RDONLY;
        failed_ |= ::close(std::exchange(descriptor_, -1)) != 0;
        failed_ |= written && made_to_fail(FileOperation::close);
    }
    // Only a successful opening makes a buffer, so a File that never opened reports failure.
    return buffer_ && !failed_;
}

SafeFile::SafeFile(std::string_view target, std::string_view temporary_pattern) : target_(behind_links(target)) {
    const auto old = status_of(target_);
    // rename() needs no write permission on the file that it replaces, so a read-only target has
    // to be refused here.
    const bool replaceable = !old || (S_ISREG(old->st_mode) && access(target_.c_str(), W_OK) == 0);
    for (int attempt = 0; replaceable && attempt < lock_attempts; ++attempt) {
        // The temporary file goes into the target's own folder, because rename() cannot cross file
        // systems.
        const std::string name = file_free_name(path_folder(target_), temporary_pattern, target_);
        // O_EXCL makes this fail if someone takes the name after it was found free. Only the File
        // part is assigned; target_ stays.
        File::operator=(File(name, O_RDWR | O_CREAT | O_EXCL));
        if (!*this)
            break;
        // On a file system without locks the file goes unlocked, and no other copy can take it for abandoned.
        if (!lock_held(descriptor_) || is_file_of(name, descriptor_)) {
            temporary_ = name;
            break;
        }
        // Between its creation and the lock, another program took the new file for an abandoned one.
        File::operator=(File());
    }
    // Nothing is open in this case, so writing fails and commit() returns false with the target
    // untouched.
    if (temporary_.empty())
        return;
    // Otherwise a power cut soon after the rename could leave an empty file in place of the old one.
    sync_on_close_ = old.has_value();
    if (old)
        chmod(temporary_.c_str(), old->st_mode & ALLPERMS);
}

// The other object must let go of the temporary name and the lock, or its destructor would delete
// and close what now belongs to this one.
SafeFile::SafeFile(SafeFile&& other) noexcept
    : File(std::move(static_cast<File&>(other))), target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})), lock_(std::exchange(other.lock_, -1)) {}

SafeFile::~SafeFile() {
    // What was not committed is thrown away, so waiting for the disk would be wasted. After a
    // successful commit temporary_ is empty and nothing is deleted.
    sync_on_close_ = false;
    if (!temporary_.empty())
        unlink(temporary_.c_str());
    if (lock_ >= 0)
        ::close(lock_);
}

bool SafeFile::commit(std::string_view backup_name) {
    // A duplicate shares the lock, which must outlast the descriptor that close() gives up.
    if (*this && lock_ < 0)
        lock_ = fcntl(descriptor_, F_DUPFD_CLOEXEC, 0);
    // Closing comes before renaming, because a failed write may show up only now. After a false
    // return the old target is still in place, and the destructor removes the temporary file.
    if (!close() || temporary_.empty())
        return false;
    // Copied, not moved, so that there is no moment without a target.
    if (!backup_name.empty() && name_taken(target_) &&
        !file_copy(target_, path_join(path_folder(target_), backup_name)))
        return false;
    if (!rename_exact(temporary_, target_))
        return false;
    // The name is free for others from here on, so the destructor must not delete it.
    temporary_.clear();
    ::close(std::exchange(lock_, -1));
    return true;
}

void file_remove_abandoned(std::string_view folder, std::string_view pattern) {
    const std::size_t number_at = pattern.find("%d");
    CHECK(number_at != std::string_view::npos);
    const std::string_view before = pattern.substr(0, number_at), after = pattern.substr(number_at + 2);
    const std::string path = file_resolve(folder);
    for_each_entry(path, [&](const dirent& entry) {
        const std::string_view name = entry.d_name;
        // With the pattern "~%d.tmp", "~12.tmp" leaves "12" as its number. "~.tmp" is no longer
        // than the two fixed parts together and is passed over; its empty number would otherwise
        // count as all digits.
        if (name.size() <= before.size() + after.size() || !name.starts_with(before) || !name.ends_with(after))
            return;
        const std::string_view number = name.substr(before.size(), name.size() - before.size() - after.size());
        if (!std::ranges::all_of(number, char_is_digit))
            return;
        const std::string file = path_join(path, std::string(name));
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor < 0)
            return;
        struct stat status;
        // A SafeFile still at work holds the lock, so the attempt fails at once and its file
        // stays. Once locked, the name is compared again, because unlink() goes by name and the
        // file may have been renamed meanwhile.
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            is_file_of(file, descriptor))
            unlink(file.c_str());
        ::close(descriptor);
    });
}

std::optional<FileStamp> file_stamp(std::string_view name) {
    const auto status = status_of(file_resolve(name));
    if (!status)
        return std::nullopt;
    // Saving through SafeFile puts another inode behind the name, so the change shows even when
    // size and time are equal.
    return FileStamp{.device = status->st_dev,
                     .inode = status->st_ino,
                     .size = status->st_size,
                     .modified_ns = std::int64_t{status->st_mtim.tv_sec} * 1'000'000'000 + status->st_mtim.tv_nsec};
}

// Only finds a name and does not reserve it, so the caller must create the file exclusively.
// `taken` is refused even when no such file exists, which keeps a new target's own name from being
// used. Empty when all 10,000 numbers are in use.
std::string file_free_name(std::string_view folder, std::string_view pattern, std::string_view taken) {
    for (int number = 0; number < max_temporary_names; ++number) {
        std::string name = path_join(folder, text_format(pattern, number));
        if (!name_taken(name) && name != taken)
            return name;
    }
    return {};
}

std::string file_resolve(std::string_view name) {
    std::string path(name);
    // A name that exists as given is left alone, even if it contains a backslash.
    if (name_taken(path))
        return path;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string resolved = path.starts_with('/') ? "/" : "";
    // Each part is looked up in the folder found so far: "Maps\WOOD.TGA" first becomes "maps" and
    // then "maps/wood.tga", if the disk spells them so. Empty parts from doubled slashes are
    // skipped.
    for (std::size_t start = 0, end; start < path.size(); start = end + 1) {
        end = std::min(path.find('/', start), path.size());
        if (end > start)
            resolved = path_join(resolved, spelling_in(resolved, path.substr(start, end - start)));
    }
    return resolved;
}

bool file_exists(std::string_view name) {
    // Follows links, so one that leads nowhere does not count as existing, though name_taken()
    // reports its name as in use.
    return status_of(file_resolve(name)).has_value();
}

bool file_is_folder(std::string_view name) {
    const auto status = status_of(file_resolve(name));
    return status && S_ISDIR(status->st_mode);
}

bool file_is_same(std::string_view first, std::string_view second) {
    const auto a = status_of(file_resolve(first)), b = status_of(file_resolve(second));
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

bool file_remove(std::string_view name) {
    return unlink(file_resolve(name).c_str()) == 0;
}

bool file_rename(std::string_view from, std::string_view to) {
    const std::string source = file_resolve(from);
    std::string target = file_resolve(to);
    // When "a.txt" is to become "A.txt", the new name resolves to the old file. Without this step
    // the rename would do nothing.
    if (target == source) // Only the case changes.
        target = path_join(path_folder(target), path_name(to));
    return rename_exact(source, target);
}

bool file_copy(std::string_view source, std::string_view target) {
    File from = File::open(source);
    if (!from)
        return false;
    // Compared by device and inode, so a link to the source is recognised too, and the file is not
    // rewritten with itself.
    if (file_is_same(source, target))
        return true;
    SafeFile to(target);
    // If either step fails, the destructor of `to` removes the partial copy and an older target
    // stays as it was.
    return copy_contents(from, to) && to.commit();
}

std::optional<std::string> file_read_all(std::string_view name) {
    File file = File::open(name);
    // A file that did not open has size 0 and is refused in the next test. An empty file gives an
    // empty string, not nothing.
    std::string contents(file.size(), '\0');
    if (!file || !file.read(contents.data(), contents.size()))
        return std::nullopt;
    return contents;
}

bool file_write_all(std::string_view name, std::string_view contents) {
    SafeFile file(name);
    // A failed write skips the commit, so the old contents remain.
    return file.write(contents) && file.commit();
}

std::vector<FolderEntry> folder_list(std::string_view folder) {
    const std::string path = file_resolve(folder);
    std::vector<FolderEntry> entries;
    for_each_entry(path, [&](const dirent& entry) {
        if (entry.d_name[0] == '.')
            return;
        // A link has to be followed to learn whether it leads to a folder, and some file systems
        // do not report types; other entries need no further call.
        const bool type_known = entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN;
        entries.push_back(
            {entry.d_name, type_known ? entry.d_type == DT_DIR : file_is_folder(path_join(path, entry.d_name))});
    });
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        // Names that differ only in case fall back to byte order, so the result does not depend on
        // the order of the listing.
        const int order = util_str_icmp(a.name, b.name);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return entries;
}
