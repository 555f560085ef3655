// cadimport/dxf/options.h: what the user decides about a DXF import.
//
// A drawing does not say reliably how long its unit is, nor which of its open lines are meant as surfaces.
#pragma once

struct DxfOptions {
    double dxf_unit_scale = 1;        ///< The length of one drawing unit, in centimetres.
    bool dxf_insert_layer = false;    ///< What a block holds takes the layer on which the block is inserted.
    bool dxf_close_polylines = false; ///< Open polylines are taken as closed; otherwise they give nothing.
};
