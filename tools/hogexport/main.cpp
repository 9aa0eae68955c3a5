// hogexport LEVEL.svg -o DIR: writes DIR/<LEVEL>.xml and the layer PNGs beside it. Exit code 2
// for bad arguments, 1 when the picture is refused or cannot be written.

#include <iostream>
#include <string>
#include <string_view>

#include "hog_exporter.hpp"

int main(int argc, char** argv) {
  if (argc != 4 || std::string_view(argv[2]) != "-o") {
    std::cerr << "usage: hogexport LEVEL.svg -o DIR\n";
    return 2;
  }
  std::string problem;
  if (!HogExporter::Export(argv[1], argv[3], problem)) {
    std::cerr << "hogexport: " << problem << "\n";
    return 1;
  }
  return 0;
}
