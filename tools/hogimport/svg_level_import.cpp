/*
 * Builds a level from an SVG by way of a staging folder. Import has HogExporter fill that folder,
 * then gives HogImporter the XML description found there. If the destination is the level's own
 * folder, the finished files are renamed into it; otherwise the importer writes straight to the
 * destination path. Import calls neither name helper and takes its id from the SVG's stem.
 */
#include "svg_level_import.hpp"

#include <system_error>

#include <unistd.h>

#include "app/config/added_levels.hpp"
#include "differences/level_file.hpp"
#include "hog_exporter.hpp"
#include "platform/engine/data_folder.hpp"

namespace fs = std::filesystem;

fs::path SvgLevelImport::DefaultLevelPath(const std::string& id) {
  return quill::DataFolder::LevelsOf(quill::DataFolder::Default()) / id /
         (id + quill::LevelFile::Extension);
}

bool SvgLevelImport::LevelName(const fs::path& file, std::string& id, std::string& problem) {
  id = file.stem().string();
  if (quill::AddedLevels::IsPlainName(id)) return true;
  problem = file.string() + ": the name \"" + id +
            "\" cannot name a level (1 to 64 letters, digits, '_' or '-'); rename the file";
  return false;
}

bool SvgLevelImport::Import(const fs::path& svg, const fs::path& level,
                            const HogImportSettings& settings, std::string& problem) {
  const std::string id = svg.stem().string();
  const fs::path target = level.parent_path();
  // True for barn.svg going to levels/barn/barn.level: staging is then levels/.barn.import-<pid>,
  // a sibling of the target, so the later renames normally stay on one file system.
  const bool ownFolder =
      target.filename() == id && level.filename() == id + quill::LevelFile::Extension;
  const fs::path parent = ownFolder ? target.parent_path() : target;
  const fs::path staging = parent / ("." + id + ".import-" + std::to_string(::getpid()));
  std::error_code ec;
  // Clears leftovers under the same process id; create_directories then resets ec, so only its own
  // failure is reported.
  fs::remove_all(staging, ec);
  fs::create_directories(staging, ec);
  if (ec) {
    problem = "cannot make " + staging.string() + ": " + ec.message();
    return false;
  }
  const fs::path staged = staging / (id + quill::LevelFile::Extension);
  // The importer runs only after a successful export, so problem keeps the first failure's reason.
  bool done = HogExporter::Export(svg, staging, problem) &&
              HogImporter::ImportFile(staging / (id + ".xml"), ownFolder ? staged : level, settings,
                                      problem);
  if (done && ownFolder) {
    // Only once the new level is whole do its files replace the old ones, one rename each and
    // the level file last; whatever else the folder holds (the picture's SVG, say) stays.
    fs::create_directories(target, ec);
    for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path() != staged) fs::rename(it->path(), target / it->path().filename(), ec);
      if (ec) break;
    }
    if (!ec) fs::rename(staged, level, ec);
    if (ec) {
      problem = "cannot put the level in " + target.string() + ": " + ec.message();
      done = false;
    }
  }
  // Runs after success and failure alike, and its own error does not change the result.
  fs::remove_all(staging, ec);
  return done;
}
