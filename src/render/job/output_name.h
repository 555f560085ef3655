// render/job/output_name.h: the names of rendered pictures.
//
// A render never replaces a picture: a name that is taken gets a number after a '#'.
#pragma once

#include "scene/stage/render_settings.h"

#include <optional>
#include <string>

/// The output name of the settings with the extension of their format, "image" standing in for a missing one. The
/// pictures of a batch carry the index of their viewpoint: "image_003.tga".
std::string name_output_file(const RenderSettings& settings, std::optional<int> viewpoint);

/// The name itself when no file has it; else the first free one of "image.tga", "image#2.tga", "image#3.tga" and so on.
std::string make_unique_name(const std::string& name);
