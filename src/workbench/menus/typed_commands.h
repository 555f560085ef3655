// workbench/menus/typed_commands.h: the maintenance commands that have no menu item, and are typed as "((word)".
#pragma once

#include <cstddef>
#include <string_view>

constexpr std::size_t TYPED_COMMAND_MAX = 31;

/// Beeps and runs the command whose word begins so, in any case. Fewer than three letters run nothing.
void typed_command_run(std::string_view typed);
