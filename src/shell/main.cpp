#include "shell/app/app.h"

#include "foundation/files/path.h"
#include "system/machine.h"

int main(int argc, char** argv) {
    // The whole command line is one path, so a name with blanks needs no quotes.
    std::string scene;
    for (int word = 1; word < argc; ++word)
        scene += (word > 1 ? " " : "") + std::string(argv[word]);
    return app_main({.program_folder = path_folder(sys::program_path()), .scene = scene});
}
