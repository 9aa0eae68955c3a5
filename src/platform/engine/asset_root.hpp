#pragma once

#include <filesystem>

namespace quill {

// Where the built assets are, found from the executable's own folder so the game runs wherever
// it was put: a build keeps them beside the binary (build/quillmere, build/assets), an install
// keeps them in the data folder of its prefix (PREFIX/bin/quillmere, PREFIX/share/quillmere).
// A folder counts only when it holds the configuration every run reads, so a stray "assets"
// folder beside an installed binary does not hide the installed set.
class AssetRoot {
 public:
  // The folder of the running executable (from /proc/self/exe), or the working folder when the
  // system will not say.
  static std::filesystem::path ExecutableDir();
  // The first of exeDir/assets and exeDir/installedRelative that holds config/metagame.xml;
  // exeDir/assets when neither does, so the loaders' own messages name the folder they tried.
  static std::filesystem::path Find(const std::filesystem::path& exeDir,
                                    const std::filesystem::path& installedRelative);
  // Whether dir looks like a complete set of built assets.
  static bool Holds(const std::filesystem::path& dir);
};

}  // namespace quill
