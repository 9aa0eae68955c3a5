/*
 * Locates the asset folder by probing candidates for one known file; the probe takes an error
 * code, so a failed check counts as no.
 */
#include "platform/engine/asset_root.hpp"

#include <system_error>

namespace quill {

namespace fs = std::filesystem;

fs::path AssetRoot::ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : exe.parent_path();
}

bool AssetRoot::Holds(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "config" / "metagame.xml", ec);
}

fs::path AssetRoot::Find(const fs::path& exeDir, const fs::path& installedRelative) {
  const fs::path beside = exeDir / "assets";
  if (Holds(beside)) return beside;
  // Resolved as text only: /opt/bin with ../share/x gives /opt/share/x.
  const fs::path installed = (exeDir / installedRelative).lexically_normal();
  // An empty relative path would otherwise probe exeDir itself.
  if (!installedRelative.empty() && Holds(installed)) return installed;
  return beside;
}

}  // namespace quill
