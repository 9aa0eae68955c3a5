// svgrender IN.svg OUT.png [SCALE]: renders one SVG to a PNG. Exit code 2 for a bad argument or
// an SVG that cannot be read, 1 when the PNG cannot be written.

#include <charconv>
#include <iostream>
#include <string>

#include "svg_renderer.hpp"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: svgrender IN.svg OUT.png [SCALE]\n";
    return 2;
  }
  double scale = 1.0;
  if (argc == 4) {
    const std::string text = argv[3];
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (ec != std::errc() || end != text.data() + text.size() || !(scale > 0.0) || scale > 64.0) {
      std::cerr << "svgrender: bad scale '" << text << "' (a number above 0, at most 64)\n";
      return 2;
    }
  }
  std::string error;
  bool badInput = false;
  if (!SvgRenderer::Render(argv[1], argv[2], scale, &error, &badInput)) {
    std::cerr << "svgrender: " << error << "\n";
    return badInput ? 2 : 1;
  }
  return 0;
}
