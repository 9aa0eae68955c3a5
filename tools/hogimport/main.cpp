// hogimport DESCRIPTION.xml [-o LEVEL] [--margin PX]: imports a picture description and its layer
// PNGs into a level file (the PNGs are copied beside it when it goes elsewhere).
// hogimport PICTURE.svg [-o LEVEL] [--margin PX]: exports the layered picture first, then
// imports it, in one step. Without -o either goes into the player's data folder, as
// levels/<name>/<name>.level, where the game finds it at its next start.
// hogimport --dump LEVEL: prints the level's groups as JSON.
// hogimport --check LEVEL: prints what makes the level unfair to play, one line a problem.
// An import ends with the same check, as warnings: the level is written all the same, and the
// fair-picture test of the content sweep is what refuses it. A colour change, a second version
// or a flip that hardly shows refuses the import itself: the kind could not be played fairly.
// Exit code 2 for bad arguments, 1 when the input is refused, the output cannot be written or
// (--check) the level is not fair.

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "differences/level_file.hpp"
#include "fair_picture_check.hpp"
#include "hog_importer.hpp"
#include "level_dump.hpp"
#include "svg_level_import.hpp"

namespace {

int Usage() {
  std::cerr << "usage: hogimport PICTURE.svg [-o LEVEL] [--margin PX]\n"
               "       hogimport DESCRIPTION.xml [-o LEVEL] [--margin PX]\n"
               "       hogimport --dump LEVEL\n"
               "       hogimport --check LEVEL\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--dump") {
    std::string problem;
    const std::optional<quill::LevelFile> level = quill::LevelFile::Load(argv[2], problem);
    if (!level) {
      std::cerr << "hogimport: level file " << argv[2] << " refused: " << problem << "\n";
      return 1;
    }
    std::cout << LevelDump::ToJson(*level);
    return 0;
  }
  if (argc == 3 && std::string_view(argv[1]) == "--check") {
    const std::vector<std::string> problems = FairPictureCheck::CheckFile(argv[2], {});
    for (const std::string& line : problems)
      std::cerr << "hogimport: " << line << "\n";
    return problems.empty() ? 0 : 1;
  }

  std::string description, output;
  HogImportSettings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--margin" && i + 1 < argc) {
      const std::string_view text = argv[++i];
      const auto [end, ec] =
          std::from_chars(text.data(), text.data() + text.size(), settings.TapMargin);
      if (ec != std::errc() || end != text.data() + text.size() || settings.TapMargin < 0 ||
          settings.TapMargin > 256) {
        std::cerr << "hogimport: bad margin '" << text << "' (whole pixels, 0 to 256)\n";
        return 2;
      }
    } else if (description.empty() && !arg.starts_with("-")) {
      description = arg;
    } else {
      return Usage();
    }
  }
  if (description.empty()) return Usage();
  std::string problem;
  const bool intoDataFolder = output.empty();
  if (intoDataFolder) {
    std::string id;
    if (!SvgLevelImport::LevelName(description, id, problem)) {
      std::cerr << "hogimport: " << problem << "\n";
      return 1;
    }
    output = SvgLevelImport::DefaultLevelPath(id).string();
  }
  const bool fromSvg = std::filesystem::path(description).extension() == ".svg";
  if (!(fromSvg ? SvgLevelImport::Import(description, output, settings, problem)
                : HogImporter::ImportFile(description, output, settings, problem))) {
    std::cerr << "hogimport: " << problem << "\n";
    return 1;
  }
  for (const std::string& line : FairPictureCheck::CheckFile(output, {}))
    std::cerr << "hogimport: warning: " << line << "\n";
  if (intoDataFolder) {
    std::cout << "hogimport: level " << std::filesystem::path(output).stem().string() << " is in "
              << std::filesystem::path(output).parent_path().string()
              << "; the game plays it after its own levels\n";
  }
  return 0;
}
