// scene/shader/graph.h: a shader, as a graph from the controls of its panel to the nodes of a property tree.
//
// Values flow along links from controls, through arithmetic nodes, into the numbered input slots of primitive nodes,
// each of which is bound to one node of the material's tree. A document owns its nodes and a node its input links; the
// functions here keep the two ends of every link in step.
#pragma once

#include "foundation/colour.h"
#include "scene/material/material.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct ShaderNode;
struct Simage;

constexpr int SHADER_MAX_ID = 999;
constexpr std::size_t shader_name_max = 31;

/// The values are those of the file, which may hold others too.
enum class ShaderNodeKind : int {
    unknown = -1,
    picker = 1,  ///< a colour swatch, with three channels
    printer = 2, ///< holds a value
    function = 3,
    scrollbar = 4,
    diode = 5,
    button = 6,
    picture = 7,
    constant = 8,
    compass = 9,
    table = 10,          ///< an editable curve
    older_function = 11, ///< only while an older file is read
    argument = 12,       ///< passes its value on
    noise = 13,          ///< only while an older file is read: routes a table to the turbulences
    checkbox = 14,
    comment = 15,
    radio = 16,
    rotate = 30, ///< cycles the axes of the material's tree
    scale = 31,  ///< the material's texture scale
    leaf = 50,
    turbulence = 51,
    checker = 52,
    magicmap = 53,
};

/// The `subkind` of a function node.
enum class ShaderFunction : int { add = 100, subtract, divide, multiply, sin, cos, pow, mod, equal, abs };

/// What a control is called: nothing, its own `name`, or one of the predefined names.
enum class ShaderParamName : int {
    none,
    own,
    brillance,
    proportion,
    rugosite,
    echelle,
    root,
    scroll,
    rotation,
    detourage
};

struct ShaderRect {
    int x = 0, y = 0, w = 0, h = 0;

    friend bool operator==(const ShaderRect&, const ShaderRect&) = default;
};

struct ShaderLink {
    int source_id = 0;
    int slot = 0;   ///< the input of `dest` that it feeds
    int stamp = -1; ///< the last wave of propagation that passed
    ShaderNode* dest = nullptr;
    ShaderNode* source = nullptr; ///< null when no node has `source_id`
};

struct ShaderNode {
    int id = 0;
    ShaderNodeKind kind = ShaderNodeKind::unknown;
    int subkind = 0; ///< a ShaderFunction; in a checker of an older file, its CheckerMode
    int stamp = -1;  ///< the last wave of propagation that started here
    ShaderRect rect; ///< of its control on the panel
    ShaderParamName name_kind = ShaderParamName::none;
    std::string name;
    /// A primitive: its place in the tree's binding order. A picker: non-zero for red, green and blue, else hue,
    /// lightness and saturation. A compass: 1 for radians. A table: non-zero to record values, else to look them up.
    int in_format = 0;
    int out_format = 0; ///< a picker: 1 for red, green and blue; a compass: 1 for radians
    double value = 0;

    RgbColour rgb;           ///< picker
    double min = 0, max = 0; ///< scroll bar, table
    double threshold = 0;    ///< diode
    std::string picture;     ///< picture: the name of an image
    int angle = 0;           ///< compass, in degrees
    int n_dim = 0;           ///< table
    std::vector<double> values;
    int ring_pos = 0;                  ///< a table that records: the next value to write
    int image_on = -1, image_off = -1; ///< buttons: the numbers of their pictures beside the shader file; -1 for none

    // Set by the panel while it shows the node.
    double step = 0, snap_value = 0;
    bool snap = false;

    PropRef primitive;
    std::vector<std::unique_ptr<ShaderLink>> inputs; ///< in slot order; an input that is not connected has no link
    /// The link made last comes first. A picker's channels follow this order, so it is part of a file's meaning.
    std::vector<ShaderLink*> outputs;
    int refs = 0; ///< how many links have ever been connected to it

    bool is_primitive() const { return kind >= ShaderNodeKind::leaf && kind <= ShaderNodeKind::magicmap; }
};

/// Values of `panel_id`; any other n selects interface window 100 + n.
constexpr int shader_panel_default = 9999;
constexpr int shader_panel_none = 98;

struct ShaderDoc {
    ShaderRect picker; ///< the place of the colour picker on the panel
    ShaderRect window; ///< of the default panel
    int panel_id = shader_panel_default;
    std::array<double, 3> reals{0, 1, 0}; ///< only carried from reading to writing
    std::string file_name;
    std::string name1;
    std::string name2; ///< the display name
    std::shared_ptr<Simage> background;
    std::vector<std::unique_ptr<ShaderNode>> nodes;
    ShaderNode* root = nullptr; ///< the control from which the primitives of an older file hang

    // Set by the panel.
    ShaderNode* shader_last_changed = nullptr;    ///< the control that the user touched last
    ShaderNode* shader_selected_picker = nullptr; ///< the swatch that the colour picker edits
};

ShaderDocPtr shader_doc_create();

/// Appends a node to the document.
ShaderNode& shader_node_alloc(ShaderDoc& doc);

/// Appends an input, not yet connected, to the node.
ShaderLink& shader_link_alloc(ShaderNode& dest, int slot, int source_id);

/// Makes `source` the link's source, in place of any other, and the link its first output.
void shader_link_connect(ShaderLink& link, ShaderNode& source);

/// Connects every input to the node that has its source id; one that names no node is reported and stays without a
/// source. False for a document without nodes.
bool shader_link_all(ShaderDoc& doc);

/// Frees a link, taking it from both its nodes.
void shader_link_remove(ShaderLink& link);

/// Frees a node with every link from and to it.
void shader_node_remove(ShaderDoc& doc, ShaderNode& node);

/// The number of input slots of a primitive node.
int shader_slot_count(const ShaderNode& primitive);
