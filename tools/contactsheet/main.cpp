// contactsheet OUT.png LEVEL.svg...: one PNG with a row per level picture, the picture whole and
// again without its items, each item outlined in the colour of its difficulty class.
// A file that cannot be read is reported and left out; the exit code is then 2. Exit code 1
// when the sheet itself cannot be written.

#include <iostream>
#include <string>
#include <vector>

#include "contact_sheet.hpp"
#include "level_picture.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: contactsheet OUT.png LEVEL.svg...\n";
    return 2;
  }
  std::vector<LevelPicture> levels;
  bool anyBad = false;
  for (int i = 2; i < argc; ++i) {
    LevelPicture level;
    std::string error;
    if (!level.Load(argv[i], &error)) {
      std::cerr << "contactsheet: " << error << "\n";
      anyBad = true;
      continue;
    }
    levels.push_back(std::move(level));
  }
  if (levels.empty()) {
    std::cerr << "contactsheet: no readable level picture, nothing written\n";
    return 2;
  }
  std::string error;
  if (!ContactSheet::Write(levels, argv[1], &error)) {
    std::cerr << "contactsheet: " << error << "\n";
    return 1;
  }
  std::cout << "contactsheet: " << levels.size() << " level(s) -> " << argv[1] << "\n";
  return anyBad ? 2 : 0;
}
