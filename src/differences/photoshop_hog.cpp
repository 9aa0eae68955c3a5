/*
 * Turns picture descriptions into XML text and back, and names their enumeration values. Load
 * reads the whole file and hands its text to FromXml, with the path as the origin for the error
 * log; both answer failure with an empty optional. The tables that drive this are declared in the
 * PhotoshopHog types themselves.
 */
#include "differences/photoshop_hog.hpp"

#include <fstream>
#include <sstream>

#include "platform/engine/log.hpp"
#include "platform/engine/xml/xml.hpp"

namespace quill {
namespace {

// The unqualified call finds XmlEnumMembers by argument-dependent lookup, as the tables are
// friends defined inside PhotoshopHog. A value outside its table gives "?".
template <typename E>
const char* MemberName(E value) {
  for (const auto& m : XmlEnumMembers(value)) {
    if (m.Value == value) return m.Name;
  }
  return "?";
}

}  // namespace

bool PhotoshopHog::Group::HasMaskLayer() const {
  return FindLayer(LayerType::Mask) != nullptr;
}

const PhotoshopHog::Layer* PhotoshopHog::Group::FindLayer(PhotoshopHog::LayerType type) const {
  for (const Layer& layer : Layers) {
    if (layer.LayerType == type) return &layer;
  }
  return nullptr;
}

std::string PhotoshopHog::ToXml() const {
  return XML::SerializeToString(*this);
}

std::optional<PhotoshopHog> PhotoshopHog::FromXml(std::string_view text,
                                                  const std::string& origin) {
  try {
    // Only an XmlError becomes an empty result; other exceptions reach the caller.
    return XML::DeserializeFromString<PhotoshopHog>(text);
  } catch (const XmlError& e) {
    Log::Error("Picture description " + origin + " is unreadable: " + e.what());
    return std::nullopt;
  }
}

std::optional<PhotoshopHog> PhotoshopHog::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Picture description " + path.string() + " cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromXml(text.str(), path.string());
}

const char* ToString(PhotoshopHog::GroupType value) {
  return MemberName(value);
}
const char* ToString(PhotoshopHog::LayerType value) {
  return MemberName(value);
}
const char* ToString(PhotoshopHog::MaterialType value) {
  return MemberName(value);
}
const char* ToString(PhotoshopHog::CollisionType value) {
  return MemberName(value);
}

}  // namespace quill
