/*
 * Builds a picture's name from the settings and finds a free variant of a name that is taken.
 */
#include "render/job/output_name.h"

#include "foundation/file.h"
#include "foundation/files/path.h"
#include "foundation/text/strings.h"

std::string name_output_file(const RenderSettings& settings, std::optional<int> viewpoint) {
    std::string name = util_is_null_name(settings.output) ? "image" : settings.output;
    // The old extension goes first, so that the index lands before the new one.
    if (viewpoint)
        name = text_format("%s_%.3d", render_name_set_extension(name, RenderFormat::bare_name), *viewpoint);
    return render_name_set_extension(name, settings.format);
}

std::string make_unique_name(const std::string& name) {
    if (!file_exists(name))
        return name;
    const std::size_t folder_length = name.size() - path_name(name).size();
    const std::string extension = path_extension(name);
    // Searching past the folder spares a '#' in its name. A taken "image#2.tga" has the stem
    // "image", so numbers do not pile up.
    const std::string stem = path_replace_ext(name).substr(0, name.find('#', folder_length));

    std::string candidate = stem + extension;
    for (int number = 2; candidate.empty() || file_exists(candidate); ++number)
        candidate = text_format("%s#%d%s", stem, number, extension);
    return candidate;
}
