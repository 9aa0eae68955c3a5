#pragma once

#include "layer_pictures.hpp"

// A copy of a layer picture with every colour's hue turned by so many degrees about the
// lightness axis of CIE L*a*b*: lightness and colourfulness stay, only the hue changes (greys
// stay grey), so the copy reads as the same thing in another colour.
CairoSurface HueTurned(cairo_surface_t* picture, double degrees);
