// support/scene/shader_text.h: small shader files, written in a few lines.
#pragma once

#include "scene/shader/graph.h"

#include <map>
#include <string>
#include <vector>

/// Throws when the document has none of that id.
ShaderNode& shader_node(const ShaderDoc& doc, int id);

/// A node of a compact file. Of the links from one source, the one written last is its first output.
struct NodeText {
    int id = 0;
    ShaderNodeKind kind = ShaderNodeKind::argument;
    std::map<int, int> inputs = {}; ///< the source's id for each slot
    ShaderRect rect = {-1, -1, 0, 0};
    std::string data = {}; ///< what the kind adds at the end of the record
    double value = 0;
    int in_format = 0, out_format = 0;
    ShaderFunction function = {};
    ShaderParamName name_kind = ShaderParamName::none;
    std::string name = {};
    int image_on = -1, image_off = -1;
};

/// With the colour picker at the top of a default panel, 320 pixels wide.
std::string shader_text(const std::vector<NodeText>& nodes, std::string_view tree, int height = 400,
                        int panel_id = shader_panel_default);

/// Of a file of the older format.
extern const std::string older_header;
std::string older_record(std::string_view kind, int id, std::string_view lines = {},
                         const std::vector<int>& inputs = {});

/// A turbulence over a checker of red and blue, with every kind of node that such files have and today's do not. A
/// slider sets the green of the red side.
std::string older_tiles();
constexpr int older_red_leaf = 12, older_noise_table = 20, older_slider = 30;
