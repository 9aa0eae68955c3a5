/*
 * Moves 8-bit sRGB colours through linear RGB and on to CIE L*a*b*, or through a matrix that
 * simulates a colour vision, and back. Both routes share one decoder and one encoder, so the
 * matrices work on linear light and whatever leaves the sRGB range is clipped in a single place.
 * The functions keep no state.
 */
#include "colour_vision.hpp"

#include <algorithm>
#include <cmath>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Each row here and in the next two matrices sums to 1 within rounding, so black, white and greys
// come out unchanged and only hues shift.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

double Linear(unsigned char c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

unsigned char Encoded(double v) {
  // Must come before the power: a matrix row can give a negative value, and a negative base with a
  // fractional exponent is NaN. Pure red under protanopia gives blue -0.003882, which becomes 0.
  v = std::clamp(v, 0.0, 1.0);
  const double e = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
  return static_cast<unsigned char>(std::lround(e * 255.0));
}

}  // namespace

const char* ToString(Vision vision) {
  switch (vision) {
    case Vision::Normal:
      return "normal colour vision";
    case Vision::Protanopia:
      return "protanopia";
    case Vision::Deuteranopia:
      return "deuteranopia";
    case Vision::Tritanopia:
      return "tritanopia";
  }
  return "?";
}

void SeenAs(Vision vision, const unsigned char in[3], unsigned char out[3]) {
  const Matrix* m = nullptr;
  switch (vision) {
    case Vision::Normal:
      break;
    case Vision::Protanopia:
      m = &kProtanopia;
      break;
    case Vision::Deuteranopia:
      m = &kDeuteranopia;
      break;
    case Vision::Tritanopia:
      m = &kTritanopia;
      break;
  }
  if (!m) {
    std::copy(in, in + 3, out);
    return;
  }
  const double rgb[3] = {Linear(in[0]), Linear(in[1]), Linear(in[2])};
  for (int i = 0; i < 3; ++i) {
    const auto& row = (*m)[static_cast<std::size_t>(i)];
    out[i] = Encoded(row[0] * rgb[0] + row[1] * rgb[1] + row[2] * rgb[2]);
  }
}

Lab ToLab(const unsigned char rgb[3]) {
  const double r = Linear(rgb[0]), g = Linear(rgb[1]), b = Linear(rgb[2]);
  // x and z are divided by the D65 white; y needs no divisor because its row already sums to 1.
  // White therefore gives L 100, and a grey has nearly equal x, y and z, so A and B stay near 0.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
  };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

void FromLab(const Lab& lab, unsigned char rgb[3]) {
  const double fy = (lab.L + 16.0) / 116.0;
  const double fx = fy + lab.A / 500.0, fz = fy - lab.B / 200.0;
  auto inverse = [](double t) {
    // 6/29 is the cube root of the 216/24389 limit in ToLab, so each value returns by the branch
    // it came from.
    return t > 6.0 / 29.0 ? t * t * t : (116.0 * t - 16.0) * 27.0 / 24389.0;
  };
  const double x = inverse(fx) * 0.95047, y = inverse(fy), z = inverse(fz) * 1.08883;
  rgb[0] = Encoded(3.2404542 * x - 1.5371385 * y - 0.4985314 * z);
  rgb[1] = Encoded(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z);
  rgb[2] = Encoded(0.0556434 * x - 0.2040259 * y + 1.0572252 * z);
}
