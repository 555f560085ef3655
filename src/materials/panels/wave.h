// materials/panels/wave.h: one walk through a shader's graph, forwards or backwards.
//
// A graph comes from a file, so it may have rings and nodes that make no sense. A wave stamps the links that it
// crosses, which ends every walk, and only notes a fault: the error window serves events, and one of those could free
// the graph under the walk.
#pragma once

#include "foundation/math/colour_models.h"
#include "scene/shader/graph.h"

#include <optional>

class ShaderWave {
public:
    explicit ShaderWave(ShaderDoc& shader) : doc(shader) {}

    /// Takes a new stamp and gives it to the node, so that no link has been crossed yet.
    void start_at(ShaderNode& node);
    bool started_at(const ShaderNode& node) const { return node.stamp == stamp_; }

    /// Runs `beyond` unless this wave has crossed the link already; true when it ran.
    template <class Beyond>
    bool cross(ShaderLink& link, Beyond beyond) {
        if (link.stamp == stamp_ || depth_ == max_depth)
            return false;
        link.stamp = stamp_;
        ++depth_;
        beyond();
        --depth_;
        return true;
    }

    /// The node cannot take part.
    void note_fault(const ShaderNode& node);
    /// Shows the first fault, if there was one. The document may be gone afterwards.
    void report() const;

    ShaderDoc& doc;

private:
    /// No path without a ring is longer.
    static constexpr int max_depth = SHADER_MAX_ID + 1;

    struct Fault {
        ShaderNodeKind kind;
        int id;
    };

    int stamp_ = 0;
    int depth_ = 0;
    std::optional<Fault> fault_;
};

/// The value of a link's source; 0 for a link without one.
inline double shader_link_value(const ShaderLink& link) {
    return link.source ? link.source->value : 0;
}

/// Channel 0 to 2 of a colour: red, green and blue from 0 to 1, or else hue in degrees, lightness and saturation.
double shader_colour_channel(RgbColour colour, int channel, bool as_rgb);
/// Lightness and saturation are limited to 0..1, since arithmetic may give any.
RgbColour shader_colour_from_hls(Hls colour);
