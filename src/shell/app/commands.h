// shell/app/commands.h: what each command does, as one table.
#pragma once

#include "toolkit/command_numbers.h"

/// Runs a menu choice or a shortcut. False for a number that is no command.
bool do_command(Command command);
