// hogexport LEVEL.svg [-o DIR]: writes DIR/<LEVEL>.xml and the layer PNGs beside it; without
// -o, DIR is the level's folder in the player's data folder (levels/<LEVEL>/), where
// `hogimport <LEVEL>.xml` then makes the level the game finds there. Exit code 2 for bad
// arguments, 1 when the picture is refused or cannot be written.

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "app/config/added_levels.hpp"
#include "hog_exporter.hpp"
#include "platform/engine/data_folder.hpp"

int main(int argc, char** argv) {
  const bool outGiven = argc == 4 && std::string_view(argv[2]) == "-o";
  if (!outGiven && argc != 2) {
    std::cerr << "usage: hogexport LEVEL.svg [-o DIR]\n";
    return 2;
  }
  const std::filesystem::path svg = argv[1];
  std::filesystem::path out;
  if (outGiven) {
    out = argv[3];
  } else {
    const std::string id = svg.stem().string();
    if (!quill::AddedLevels::IsPlainName(id)) {
      std::cerr << "hogexport: " << svg.string() << ": the name \"" << id
                << "\" cannot name a level (1 to 64 letters, digits, '_' or '-'); rename the "
                   "file\n";
      return 1;
    }
    out = quill::DataFolder::LevelsOf(quill::DataFolder::Default()) / id;
  }
  std::string problem;
  if (!HogExporter::Export(svg, out, problem)) {
    std::cerr << "hogexport: " << problem << "\n";
    return 1;
  }
  if (!outGiven) std::cout << "hogexport: picture written to " << out.string() << "\n";
  return 0;
}
