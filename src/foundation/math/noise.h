// foundation/math/noise.h: the lattice noise behind the turbulence primitive.
//
// The lattice is a constant, so a scene renders the same on every run and every machine.
#pragma once

/// Smoothly interpolated lattice values: 0 to 32767 for coordinates in that range, negative in some other octants.
double noise_3d(double x, double y, double z);
/// Five octaves of the noise's magnitude: 0 to 3.875 for such coordinates.
double noise_turbulence(double x, double y, double z);
