/*
 * Turns clip XML into AnimationClip objects and caches them by set name. Find and AddTo go through
 * Get, which calls Load on the first request for a set; Load reads the file and hands the text to
 * Parse, where a Reader builds one clip per element. Damaged content inside a readable document
 * costs only the piece it sits in, so callers must be ready for a smaller or empty set.
 */
#include "platform/engine/anim/clip_library.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/engine/anim/anim_data_reader.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

namespace {

class Reader : public AnimDataReader {
 public:
  explicit Reader(const std::string& source) : AnimDataReader("Clip data", source) {}

  // Collects the keys in local curves and hands them to the clip only at the end, so a curve
  // without usable keys leaves the clip untouched.
  void ReadCurve(pugi::xml_node n, AnimationClip& clip) const {
    const std::string path = n.attribute("path").value();
    const std::string property = n.attribute("property").value();
    const bool color = property == "color";
    const auto single = ParseAnimatedProperty(property);
    if (!color && !single) {
      Warn("unknown property \"" + property + "\" in " + clip.name + " skipped");
      return;
    }
    const int channelCount = color ? 4 : 1;
    AnimationCurve curves[4];
    std::vector<std::pair<float, float>> smoothAt;  // key time, weight
    size_t count = 0;
    for (auto k : n.children("Key")) {
      // Counts elements, not accepted keys, so rejected ones use up the limit too.
      if (++count > MaxKeys) break;
      auto time = Number(k, "time", 0);
      auto interpolation = Interpolation(k);
      auto in = Number(k, "in", 0), out = Number(k, "out", 0);
      if (!time || *time < 0 || !interpolation || !in || !out) continue;
      float values[4] = {0, 0, 0, 0};
      if (color) {
        auto c = ParseColor(k.attribute("value").value());
        if (!c) {
          Warn(std::string("bad colour key ") + k.attribute("value").value() + " in " + clip.name);
          continue;
        }
        values[0] = c->r, values[1] = c->g, values[2] = c->b, values[3] = c->a;
      } else {
        auto v = Number(k, "value", 0);
        // Number is given 0 to fall back on, so the attribute itself is checked as well; otherwise
        // a missing value could pass as a real 0.
        if (!k.attribute("value") || !v) {
          Warn("key without a value in " + clip.name);
          continue;
        }
        values[0] = *v;
      }
      for (int i = 0; i < channelCount; ++i)
        curves[i].AddKey({*time, values[i], *in, *out, *interpolation});
      if (k.attribute("smooth")) {
        if (auto w = Number(k, "smooth", 0)) smoothAt.push_back({*time, *w});
      }
    }
    // A colour key goes into the four curves together, so the first one speaks for the rest.
    if (curves[0].length() == 0) {
      Warn("curve " + path + "." + property + " in " + clip.name + " has no keys");
      return;
    }
    // Smooth once every key is in, so each sees both its neighbours.
    for (int i = 0; i < channelCount; ++i) {
      for (const auto& [time, w] : smoothAt) {
        const auto& keys = curves[i].keys();
        // Keys are found again by time, as their index in the curve need not match their order in
        // the file. Both times come from the same parsed number, so an exact comparison works.
        for (size_t j = 0; j < keys.size(); ++j)
          if (keys[j].time == time) curves[i].SmoothTangents(static_cast<int>(j), w);
      }
    }
    if (color) {
      const AnimatedProperty channels[4] = {AnimatedProperty::ColorR, AnimatedProperty::ColorG,
                                            AnimatedProperty::ColorB, AnimatedProperty::ColorA};
      for (int i = 0; i < 4; ++i)
        clip.SetCurve(path, channels[i], std::move(curves[i]));
    } else {
      clip.SetCurve(path, *single, std::move(curves[0]));
    }
  }

  // Gives null for a clip without a name of its own. so_far holds the clips read earlier, so the
  // first of two namesakes stays.
  std::shared_ptr<AnimationClip> ReadClip(pugi::xml_node n, const ClipLibrary::ClipSet& so_far) {
    const std::string name = n.attribute("name").value();
    const bool taken =
        std::any_of(so_far.begin(), so_far.end(), [&](const auto& c) { return c->name == name; });
    if (name.empty() || taken) {
      Warn("clip without a unique name skipped");
      return nullptr;
    }
    WrapMode wrap = WrapMode::Once;
    const std::string_view w = n.attribute("wrap").value();
    if (w == "loop") {
      wrap = WrapMode::Loop;
    } else if (w == "clamp") {
      wrap = WrapMode::ClampForever;
    } else if (!w.empty() && w != "once") {
      Warn("unknown wrap \"" + std::string(w) + "\" of " + name + "; it plays once");
    }
    // 0 leaves the length to the last key, and a bad value falls back to that as well.
    float length = 0;
    if (n.attribute("length")) {
      auto l = ParseFloat(n.attribute("length").value());
      if (!l || *l < 0) {
        Warn("bad length of " + name + "; it lasts until its last key");
      } else {
        length = *l;
      }
    }
    auto clip = std::make_shared<AnimationClip>(name, length, wrap);
    for (auto c : n.children("Curve"))
      ReadCurve(c, *clip);
    for (auto e : n.children("Event")) {
      auto time = Number(e, "time", 0);
      const std::string event = e.attribute("name").value();
      if (!time || *time < 0 || event.empty()) {
        Warn("event without a time or name in " + name + " skipped");
        continue;
      }
      clip->AddEvent(*time, event);
    }
    return clip;
  }
};

}  // namespace

ClipLibrary::ClipSet ClipLibrary::Parse(std::string_view xml, const std::string& source) {
  pugi::xml_document doc;
  const auto result = doc.load_buffer(xml.data(), xml.size());
  if (!result) {
    Log::Error("Clip data " + source + " is not XML: " + result.description());
    return {};
  }
  const pugi::xml_node root = doc.child("Clips");
  if (!root) {
    Log::Error("Clip data " + source + " has no <Clips>");
    return {};
  }
  ClipSet clips;
  Reader reader(source);
  for (auto c : root.children("Clip")) {
    if (auto clip = reader.ReadClip(c, clips)) clips.push_back(std::move(clip));
  }
  return clips;
}

ClipLibrary::ClipSet ClipLibrary::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Cannot read clip data " + file.string());
    return {};
  }
  // The extra parentheses keep this from being read as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, file.filename().string());
}

const ClipLibrary::ClipSet& ClipLibrary::Get(const std::string& set) {
  if (auto it = cache_.find(set); it != cache_.end()) return it->second;
  // The right side runs first in C++17, so the entry appears only after Load returns. A failed
  // load is stored too, which keeps the file from being tried again. Map nodes do not move when
  // others are added, so the returned reference lasts until Clear.
  return cache_[set] = Load(Device::assetDirectory() / "anim" / "clips" / (set + ".xml"));
}

// The returned pointer shares ownership, so the clip outlives a Clear of the cache.
std::shared_ptr<const AnimationClip> ClipLibrary::Find(const std::string& set,
                                                       std::string_view name) {
  for (const auto& c : Get(set))
    if (c->name == name) return c;
  Log::Error("Clip set " + set + " has no clip " + std::string(name));
  return nullptr;
}

// A missing name is logged by Find and passed over: three names with one unknown give 2.
int ClipLibrary::AddTo(Animation& player, const std::string& set,
                       const std::vector<std::string>& names) {
  int found = 0;
  for (const auto& name : names) {
    if (auto clip = Find(set, name)) {
      player.AddClip(clip, name);
      ++found;
    }
  }
  return found;
}

}  // namespace quill
