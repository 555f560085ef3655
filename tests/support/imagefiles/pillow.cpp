/*
 * Pictures are decoded by a small Python script in a child process, and files beside the picture
 * carry its results. pillow_load builds the shell command, takes the script's error text from one
 * file and, when the script succeeded, the pixels from the other. Both are removed once read.
 */
#include "support/imagefiles/pillow.h"

#include "support/foundation/test_folder.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr const char* python = "/usr/bin/python3 -B";

/// Writes "width height", a line end, then four bytes a pixel: red, green, blue, alpha.
constexpr const char* decode = R"(
import sys
from PIL import Image
try:
    with Image.open(sys.argv[1]) as image:
        rgba = image.convert("RGBA")
except Exception as error:
    sys.exit(str(error))
with open(sys.argv[2], "wb") as out:
    out.write(b"%d %d\n" % rgba.size + rgba.tobytes())
)";

std::string quoted(const std::string& text) {
    std::string result = "'";
    // Between single quotes the shell takes everything literally except the quote itself, so each
    // one closes the string, adds an escaped quote and opens the string again.
    for (const char character : text)
        result += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return result + "'";
}

} // namespace

bool pillow_installed() {
    const std::string command = std::string(python) + " -c 'import PIL' > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

PillowReading pillow_load(const std::string& path) {
    const std::string decoded = path + ".pillow", said = path + ".said";
    const std::string command = std::string(python) + " -c " + quoted(decode) + ' ' + quoted(path) + ' ' +
                                quoted(decoded) + " 2> " + quoted(said);
    const bool read = std::system(command.c_str()) == 0;
    PillowReading reading;
    // Filled on success too, with whatever Python wrote to stderr; whether the picture was read
    // shows in `picture`.
    reading.refusal = read_file(said);
    std::remove(said.c_str());
    if (!read)
        return reading;

    std::istringstream data(read_file(decoded));
    std::remove(decoded.c_str());
    int width = 0, height = 0;
    data >> width >> height;
    // Takes just the line end after the height. Skipping all white space would swallow pixel bytes
    // that happen to have such values.
    data.get();
    Picture picture(width, height);
    for (Pixel& pixel : picture.pixels) {
        unsigned char rgba[4] = {};
        data.read(reinterpret_cast<char*>(rgba), 4);
        pixel = make_pixel(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
    // A short read leaves the stream failed, so one check after the loop covers every pixel.
    if (data)
        reading.picture = std::move(picture);
    else
        reading.refusal = "the decoded pixels were cut short";
    return reading;
}
