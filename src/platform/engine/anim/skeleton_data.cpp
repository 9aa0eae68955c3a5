/*
 * Reads skeleton XML into parts and animations. Load takes a file's text to Parse, where a Reader
 * adds the parts and then the animations to one SkeletonData, checking new elements against what
 * is already there. Faulty elements are dropped and the rest kept, while a text that is not XML or
 * lacks the root gives null. FindPart and FindAnimation are plain searches that hand out pointers
 * into the vectors, good until those vectors grow.
 */
#include "platform/engine/anim/skeleton_data.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/engine/anim/anim_data_reader.hpp"
#include "platform/engine/log.hpp"

namespace quill {

namespace {

class Reader : public AnimDataReader {
 public:
  explicit Reader(const std::string& source) : AnimDataReader("Animation data", source) {}

  bool ReadPart(pugi::xml_node n, SkeletonData& data) {
    SkeletonPartData p;
    p.name = n.attribute("name").value();
    if (p.name.empty() || data.FindPart(p.name)) {
      Warn("part without a unique name skipped");
      return false;
    }
    p.parent = n.attribute("parent").value();
    // Only parts read earlier are known, so a parent must stand before its children in the file.
    // SkeletonAnimation::BuildParts relies on this order.
    if (!p.parent.empty() && !data.FindPart(p.parent)) {
      Warn("part " + p.name + " names an unknown parent " + p.parent + "; placed at the root");
      p.parent.clear();
    }
    p.sprite = n.attribute("sprite").value();
    auto x = Number(n, "x", 0), y = Number(n, "y", 0), z = Number(n, "z", 0);
    auto r = Number(n, "rotation", 0), s = Number(n, "scale", 1);
    if (!x || !y || !z || !r || !s) return false;
    // The common scale is the fallback for each axis: scale 2 with scaleY 3 gives (2, 3).
    auto sx = Number(n, "scaleX", *s), sy = Number(n, "scaleY", *s);
    // Without an order a part draws by its place among the accepted ones, so the third gets 2.
    auto order = Number(n, "order", static_cast<float>(data.parts.size()));
    if (!sx || !sy || !order) return false;
    p.position = {*x, *y, *z};
    p.rotation = *r;
    p.scale = {*sx, *sy};
    p.order = static_cast<int>(*order);
    if (auto c = n.attribute("color")) {
      auto color = ParseColor(c.value());
      if (!color) {
        Warn(std::string("bad colour ") + c.value() + " on part " + p.name);
        return false;
      }
      p.color = *color;
    }
    // Added only when complete, so a rejected part leaves no trace and its name stays free.
    data.parts.push_back(std::move(p));
    return true;
  }

  void ReadTimeline(pugi::xml_node t, const SkeletonData& data, SkeletonAnimationData& anim) {
    const std::string part = t.attribute("part").value();
    const std::string property = t.attribute("property").value();
    if (!data.FindPart(part)) {
      Warn("timeline for unknown part \"" + part + "\" in " + anim.name + " skipped");
      return;
    }
    if (property == "sprite") {
      SkeletonSpriteTimeline timeline{part, {}};
      for (auto k : t.children("Key")) {
        auto time = Number(k, "time", 0);
        // Counts accepted keys, unlike the limit for value keys below, which counts elements.
        if (!time || *time < 0 || timeline.keys.size() >= MaxKeys) continue;
        timeline.keys.push_back({*time, k.attribute("sprite").value()});
      }
      // Playback takes the last key that is not later than the current time, which needs ascending
      // times. Stable sorting lets the later of two keys with equal times in the file win.
      std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                       [](auto& a, auto& b) { return a.time < b.time; });
      // ReadAnimation takes keys.back() of each sprite timeline, so an empty one must not get in.
      if (!timeline.keys.empty()) anim.sprites.push_back(std::move(timeline));
      return;
    }
    const bool color = property == "color";
    const auto single = ParseAnimatedProperty(property);
    if (!color && !single) {
      Warn("unknown property \"" + property + "\" in " + anim.name + " skipped");
      return;
    }
    AnimationCurve curves[4];
    std::vector<std::pair<float, float>> smoothAt;  // key time, weight
    size_t count = 0;
    for (auto k : t.children("Key")) {
      if (++count > MaxKeys) break;
      auto time = Number(k, "time", 0);
      auto interpolation = Interpolation(k);
      auto in = Number(k, "in", 0), out = Number(k, "out", 0);
      // A key with an unusable number is dropped alone; the timeline goes on with the next.
      if (!time || *time < 0 || !interpolation || !in || !out) continue;
      float values[4];
      if (color) {
        auto c = ParseColor(k.attribute("value").value());
        if (!c) {
          Warn(std::string("bad colour key ") + k.attribute("value").value() + " in " + anim.name);
          continue;
        }
        values[0] = c->r, values[1] = c->g, values[2] = c->b, values[3] = c->a;
      } else {
        auto v = Number(k, "value", 0);
        // A missing value must not pass as the fallback 0.
        if (!k.attribute("value") || !v) {
          Warn("key without a value in " + anim.name);
          continue;
        }
        values[0] = *v;
      }
      // One parsed colour feeds four curves with the same time and tangents, so their lengths
      // agree and checking the first is enough.
      for (int i = 0; i < (color ? 4 : 1); ++i)
        curves[i].AddKey({*time, values[i], *in, *out, *interpolation});
      if (k.attribute("smooth")) {
        if (auto w = Number(k, "smooth", 0)) smoothAt.push_back({*time, *w});
      }
    }
    // Smooth once every key is in, so each sees both its neighbours.
    for (int i = 0; i < (color ? 4 : 1); ++i) {
      for (const auto& [time, w] : smoothAt) {
        // The index is looked up by time because it depends on where the curve put the key.
        const auto& keys = curves[i].keys();
        for (size_t j = 0; j < keys.size(); ++j)
          if (keys[j].time == time) curves[i].SmoothTangents(static_cast<int>(j), w);
      }
    }
    if (curves[0].length() == 0) {
      Warn("timeline " + part + "." + property + " in " + anim.name + " has no keys");
      return;
    }
    if (color) {
      const AnimatedProperty channels[4] = {AnimatedProperty::ColorR, AnimatedProperty::ColorG,
                                            AnimatedProperty::ColorB, AnimatedProperty::ColorA};
      for (int i = 0; i < 4; ++i)
        anim.curves.push_back({part, channels[i], std::move(curves[i])});
    } else {
      anim.curves.push_back({part, *single, std::move(curves[0])});
    }
  }

  void ReadAnimation(pugi::xml_node n, SkeletonData& data) {
    SkeletonAnimationData anim;
    anim.name = n.attribute("name").value();
    if (anim.name.empty() || data.FindAnimation(anim.name)) {
      Warn("animation without a unique name skipped");
      return;
    }
    for (auto t : n.children("Timeline"))
      ReadTimeline(t, data, anim);
    // The later of the last curve key and the last sprite key: 0.8 and 1.2 give 1.2.
    float last = 0;
    for (const auto& c : anim.curves)
      last = std::max(last, c.curve.lastTime());
    for (const auto& s : anim.sprites)
      last = std::max(last, s.keys.back().time);
    if (n.attribute("duration")) {
      auto d = ParseFloat(n.attribute("duration").value());
      if (!d || *d < 0) {
        Warn("bad duration of " + anim.name + "; it lasts until its last key");
        anim.duration = last;
      } else {
        // A given duration stands even when it is shorter than the last key; playback then does
        // not reach the keys beyond it.
        anim.duration = *d;
      }
    } else {
      anim.duration = last;
    }
    data.animations.push_back(std::move(anim));
  }
};

}  // namespace

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view wanted) const {
  for (const auto& a : animations)
    if (a.name == wanted) return &a;
  return nullptr;
}

const SkeletonPartData* SkeletonData::FindPart(std::string_view wanted) const {
  for (const auto& p : parts)
    if (p.name == wanted) return &p;
  return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view xml, const std::string& source) {
  pugi::xml_document doc;
  const auto result = doc.load_buffer(xml.data(), xml.size());
  if (!result) {
    Log::Error("Animation data " + source + " is not XML: " + result.description());
    return nullptr;
  }
  const pugi::xml_node root = doc.child("Skeleton");
  if (!root) {
    Log::Error("Animation data " + source + " has no <Skeleton>");
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->name = root.attribute("name").value();
  Reader reader(source);
  // Parts are read first whatever their place in the file, because a timeline is accepted only for
  // a known part.
  for (auto p : root.children("Part"))
    reader.ReadPart(p, *data);
  for (auto a : root.children("Animation"))
    reader.ReadAnimation(a, *data);
  return data;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Cannot read animation data " + file.string());
    return nullptr;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto data = Parse(text, file.filename().string());
  // An unnamed skeleton takes the file name without its extension: knight.xml gives knight.
  if (data && data->name.empty()) data->name = file.stem().string();
  return data;
}

}  // namespace quill
