#pragma once

#include <array>

// How a player sees a colour: with normal colour vision, or with one of the three kinds of
// dichromacy (a missing cone type), simulated with Machado, Oliveira and Fernandes' (2009)
// matrices at full severity, applied on linear RGB.
enum class Vision { Normal = 0, Protanopia = 1, Deuteranopia = 2, Tritanopia = 3 };

constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia,
                                            Vision::Deuteranopia, Vision::Tritanopia};

const char* ToString(Vision vision);

// The sRGB colour (0 to 255 a channel) as a player of that vision sees it, as sRGB again.
void SeenAs(Vision vision, const unsigned char in[3], unsigned char out[3]);

// CIE L*a*b* under D65.
struct Lab {
  double L, A, B;
};

Lab ToLab(const unsigned char rgb[3]);
// Back to sRGB, each channel clipped to what sRGB can show.
void FromLab(const Lab& lab, unsigned char rgb[3]);
