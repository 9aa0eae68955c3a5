/*
 * Loads a level in steps, the level file first: it is read under a size cap, decoded and matched
 * to its id. Then the pictures of its groups and their looks are checked by their files and PNG
 * headers, without decoding them. One running pixel total passes through all these checks, and the
 * first failure ends the load.
 */
#include "scenes/added_level_file.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "app/config/added_levels.hpp"
#include "platform/engine/bounded_file.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

// The signature takes 8 bytes, the first chunk's length and type 4 each, width and height 4 each:
// 24 in all.
constexpr std::size_t kPngHeaderBytes = 24;

// The caller makes sure four bytes are there. 00 00 04 B0 gives 4 * 256 + 176 = 1200; the unsigned
// cast keeps a byte of 0x80 or more from spilling its sign over the higher bits.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

std::string PictureProblem(const fs::path& folder, const std::string& group,
                           const LevelFile::Layer& layer, std::uint64_t& decodedPixels) {
  const std::string who = group + " layer " + ToString(layer.Kind) + " picture " + layer.Picture;
  const fs::path file = folder / layer.Picture;
  if (std::string problem = AddedLevels::FileProblem(file, who, AddedLevels::MaxPictureBytes);
      !problem.empty())
    return problem;
  // A mask picture is never decoded: the level file holds its bits.
  if (layer.Kind == LevelFile::LayerType::Mask) return {};
  char head[kPngHeaderBytes] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(head, sizeof head);
  // A file that is too short or did not open yields fewer than 24 bytes here, and so is refused as
  // not a PNG.
  const std::optional<PngSize> png =
      ReadPngSize(std::string_view(head, static_cast<std::size_t>(in.gcount())));
  if (!png) return who + " is not a PNG";
  const auto width = static_cast<std::uint32_t>(std::lround(layer.WorldRect.width));
  const auto height = static_cast<std::uint32_t>(std::lround(layer.WorldRect.height));
  if (png->Width != width || png->Height != height) {
    return who + " is " + std::to_string(png->Width) + " x " + std::to_string(png->Height) +
           " px, its layer " + std::to_string(width) + " x " + std::to_string(height);
  }
  // Widened before multiplying, since 65536 x 65536 would wrap to 0 in 32 bits. A picture used by
  // two layers counts twice.
  decodedPixels += std::uint64_t{width} * height;
  if (decodedPixels > AddedLevels::MaxDecodedPixels) {
    return "its pictures come to more than " +
           std::to_string(AddedLevels::MaxDecodedPixels / 1'000'000) +
           " million pixels decoded (at " + who + ")";
  }
  return {};
}

}  // namespace

std::optional<PngSize> ReadPngSize(std::string_view bytes) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  // The length is tested first, because the comparisons and the reads up to byte 24 rely on it.
  if (bytes.size() < kPngHeaderBytes || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
      bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  return PngSize{BigEndian(bytes, 16), BigEndian(bytes, 20)};
}

std::optional<LevelFile> LoadAddedLevelFile(const fs::path& folder, const std::string& id,
                                            std::string& problem) {
  const fs::path path = folder / (id + LevelFile::Extension);
  std::error_code ec;
  // symlink_status looks at the link itself, where status would follow it to its target.
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    problem = "it is a symbolic link";
    return std::nullopt;
  }
  std::string bytes, why;
  if (!ReadBoundedFile(path, static_cast<std::size_t>(AddedLevels::MaxLevelFileBytes), bytes,
                       why)) {
    problem = "cannot be read: " + why;
    return std::nullopt;
  }
  std::optional<LevelFile> level = LevelFile::Decode(bytes, problem);
  if (!level) return std::nullopt;
  if (level->Name != id) {
    problem = "it holds the picture " + level->Name + ", not " + id;
    return std::nullopt;
  }
  std::uint64_t decodedPixels = 0;
  for (const LevelFile::Group& g : level->Groups) {
    const std::string who = "group \"" + g.Name + "\"";
    for (const LevelFile::Layer& layer : g.Layers) {
      problem = PictureProblem(folder, who, layer, decodedPixels);
      if (!problem.empty()) return std::nullopt;
    }
    // A second version of an item draws pictures of its own.
    for (const LevelFile::Look& look : g.Looks) {
      for (const LevelFile::Layer& layer : look.Layers) {
        problem =
            PictureProblem(folder, who + " " + ToString(look.Kind) + " look", layer, decodedPixels);
        if (!problem.empty()) return std::nullopt;
      }
    }
  }
  return level;
}

}  // namespace quill
