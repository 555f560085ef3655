#include "workbench/menus/typed_commands.h"

#include "foundation/errors.h"
#include "foundation/file.h"
#include "foundation/files/config.h"
#include "foundation/message_ids.h"
#include "foundation/text/strings.h"
#include "toolkit/dialogs/file_dialogs.h"
#include "toolkit/window/cursors.h"
#include "toolkit/window/events.h"
#include "workbench/menus/hidden_menus.h"
#include "workbench/palette/palettes.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t shortest_word = 3;

/// A command's word, scrambled so that it does not show among the program file's texts.
class StoredWord {
public:
    consteval StoredWord(const char* word) {
        for (; word[length_]; ++length_)
            bytes_.at(length_) = scrambled(word[length_], length_);
    }

    bool begins_with(std::string_view typed) const {
        for (std::size_t at = 0; at < typed.size(); ++at)
            if (at >= length_ || bytes_[at] != scrambled(typed[at], at))
                return false;
        return true;
    }

private:
    static constexpr char scrambled(char letter, std::size_t position) {
        return static_cast<char>(char_upper(letter) ^ (position + 0x91));
    }

    std::array<char, TYPED_COMMAND_MAX> bytes_{};
    std::size_t length_ = 0;
};

void create_list_marker() {
    constexpr std::string_view name = "-krv liste";
    const auto folder = file_ask_folder(Msg::title_convert_folder, FolderPurpose::conversion);
    if (folder && folder_change(folder->path) && !file_write_all(name, ""))
        err_show(Error::file_not_created, name);
}

/// Guards the configuration against an accident: no modifier key now, and all three two seconds later.
bool gesture_made() {
    if (evt_key_ctrl() || evt_key_shift() || evt_key_alt())
        return false;
    win_beep();
    evt_delay(2000);
    if (!evt_key_ctrl() || !evt_key_shift() || !evt_key_alt())
        return false;
    win_beep();
    return true;
}

void transfer_configuration(bool (*transfer)()) {
    if (gesture_made() && !transfer())
        err_show(Error::write_failed);
}

struct TypedCommand {
    StoredWord word;
    void (*run)();
};

constexpr TypedCommand typed_commands[] = {
    {"advanced", advanced_mode_toggle},
    {"list", create_list_marker},
    {"lock", [] { transfer_configuration(cfg_import); }},
    {"unlock", [] { transfer_configuration(cfg_export); }},
    {"expert", menu_expert_toggle},
    {"pixel", menu_pixel_toggle},
    {"show", menu_show_toggle},
    {"traducteurs", menu_traducteurs_toggle},
    {"shaders", menu_shaders_toggle},
};

} // namespace

void typed_command_run(std::string_view typed) {
    const auto* command = std::ranges::find_if(
        typed_commands, [typed](const TypedCommand& candidate) { return candidate.word.begins_with(typed); });
    if (typed.size() < shortest_word || command == std::end(typed_commands))
        return;
    win_beep();
    command->run();
}
