// shell/robustness/confinement.h: keeps a program that is driven at random away from everybody's files.
#pragma once

#include <string>

/// For the rest of the process, the kernel lets it write, create, rename and delete only below this folder, and no
/// file may grow past 64 MB. False when the kernel cannot promise that.
[[nodiscard]] bool confine_to(const std::string& folder);
