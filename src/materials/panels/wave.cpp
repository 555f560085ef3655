/*
 * Numbers the walks so that each can tell which links it has crossed, keeps a walk's first fault
 * for later, and converts colours to and from the numbers that links carry.
 */
#include "materials/panels/wave.h"

#include "foundation/errors.h"
#include "foundation/message_ids.h"
#include "scene/shader/slots.h"

#include <algorithm>

namespace {

constexpr int stamp_count = 65536;
int shader_stamp = 0;

} // namespace

void ShaderWave::start_at(ShaderNode& node) {
    // Runs from 1 to 65536 and round again: 65536 % 65536 + 1 is 1. It never gives 0, which a wave
    // holds before its first start.
    node.stamp = stamp_ = shader_stamp = shader_stamp % stamp_count + 1;
}

void ShaderWave::note_fault(const ShaderNode& node) {
    if (!fault_)
        fault_ = {node.kind, node.id};
}

void ShaderWave::report() const {
    if (fault_)
        err_show(Error::node_cannot_propagate, fault_->kind, fault_->id);
}

double shader_colour_channel(RgbColour colour, int channel, bool as_rgb) {
    if (as_rgb)
        return colour_channel(colour, channel) / 255.0;
    const auto [hue, lightness, saturation] = rgb_to_hls(colour);
    return std::array{hue, lightness, saturation}[channel];
}

RgbColour shader_colour_from_hls(Hls colour) {
    // Hue passes through unlimited; a lightness of 1.4 becomes 1.
    return hls_to_rgb({colour.hue, std::clamp(colour.lightness, 0.0, 1.0), std::clamp(colour.saturation, 0.0, 1.0)});
}
