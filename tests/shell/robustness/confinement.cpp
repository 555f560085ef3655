/*
 * Uses Landlock to limit the file changes of the calling process to one folder and caps the size
 * of the files it writes. The restriction cannot be lifted again and passes to child processes.
 */
#include "confinement.h"

#include "foundation/files/path.h"

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Landlock restricts just the rights that a ruleset handles, so reading, which is not listed,
// stays possible everywhere.
constexpr std::uint64_t changes = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                                  LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                                  LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_SYM;
constexpr rlimit file_size_limit{64 << 20, 64 << 20};

// A folder that cannot be opened gives descriptor -1, which the kernel rejects, so the result is
// false.
bool allow(int rules, const std::string& folder, std::uint64_t access) {
    const landlock_path_beneath_attr rule{access, open(folder.c_str(), O_PATH | O_CLOEXEC)};
    const bool added = syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
    close(rule.parent_fd);
    return added;
}

} // namespace

bool confine_to(const std::string& folder) {
    std::signal(SIGXFSZ, SIG_IGN); // The write fails instead, as on a full disk.
    const landlock_ruleset_attr handled{changes};
    const int rules = static_cast<int>(syscall(SYS_landlock_create_ruleset, &handled, sizeof handled, 0));
    // The second rule lets the folder itself be removed once it is empty.
    const bool confined = rules >= 0 && allow(rules, folder, changes) &&
                          allow(rules, path_folder(folder), LANDLOCK_ACCESS_FS_REMOVE_DIR) &&
                          setrlimit(RLIMIT_FSIZE, &file_size_limit) == 0 &&
                          prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                          syscall(SYS_landlock_restrict_self, rules, 0) == 0;
    close(rules);
    return confined;
}
