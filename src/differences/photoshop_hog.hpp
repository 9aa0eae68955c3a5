#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// The layered picture description that the import step turns into a level: one per picture,
// as a layered image editor exports it. Each layer's picture is the PNG named after the layer's
// Name in the folder of the description; X and Y are the layer's top-left corner in picture
// pixels with y running down, Width and Height its size in pixels.
struct PhotoshopHog {
  enum class GroupType : int32_t { Element = 0, Item = 1 };
  enum class LayerType : int32_t { Image = 0, Cover = 1, Shadow = 2, Mask = 3, Count = 4 };
  enum class MaterialType : int32_t { Standard = 0, Solid = 1, Add = 2, Multiply = 3 };
  enum class CollisionType : int32_t { None = 0, Pixel = 1, Box = 2 };

  // Difficulty classes 0 .. MaxItemDifficulty - 1 that the level assembly sorts items into.
  static constexpr int MaxItemDifficulty = 5;
  // A setting of the import step.
  static inline bool OneMinItemDifficulty = true;

  struct Layer {
    PhotoshopHog::LayerType LayerType = PhotoshopHog::LayerType::Image;
    std::string Name;
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    PhotoshopHog::MaterialType MaterialType = PhotoshopHog::MaterialType::Standard;
    std::string MaterialName;
    PhotoshopHog::CollisionType CollisionType = PhotoshopHog::CollisionType::None;
    // Working index of the import step; not part of the description's text.
    int32_t Index = -1;

    static constexpr const char* XmlName = "Layer";
    static constexpr auto XmlFields() {
      using R = Layer;
      return std::tuple{XmlField{"LayerType", &R::LayerType},
                        XmlField{"Name", &R::Name},
                        XmlField{"X", &R::X},
                        XmlField{"Y", &R::Y},
                        XmlField{"Width", &R::Width},
                        XmlField{"Height", &R::Height},
                        XmlField{"MaterialType", &R::MaterialType},
                        XmlField{"MaterialName", &R::MaterialName},
                        XmlField{"CollisionType", &R::CollisionType}};
    }
  };

  struct Group {
    PhotoshopHog::GroupType GroupType = PhotoshopHog::GroupType::Element;
    std::string Name;
    std::string ID;
    std::vector<Layer> Layers;
    int32_t Difficulty = 0;
    int32_t Variant = 0;
    // The kinds of difference an item allows, as words ("missing mirrored moved"); empty for
    // missing only.
    std::string Kinds;

    bool HasMaskLayer() const;
    // The first layer of that kind, or nullptr.
    const Layer* FindLayer(PhotoshopHog::LayerType type) const;

    static constexpr const char* XmlName = "Group";
    static constexpr auto XmlFields() {
      using R = Group;
      return std::tuple{XmlField{"GroupType", &R::GroupType},
                        XmlField{"Name", &R::Name},
                        XmlField{"ID", &R::ID},
                        XmlField{"Layers", &R::Layers},
                        XmlField{"Difficulty", &R::Difficulty},
                        XmlField{"Variant", &R::Variant},
                        XmlField{"Kinds", &R::Kinds}};
    }
  };

  std::string Name;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Pairs = false;
  std::vector<Group> Groups;

  static constexpr const char* XmlName = "PhotoshopHog";
  static constexpr auto XmlFields() {
    using R = PhotoshopHog;
    return std::tuple{XmlField{"Name", &R::Name}, XmlField{"Width", &R::Width},
                      XmlField{"Height", &R::Height}, XmlField{"Pairs", &R::Pairs},
                      XmlField{"Groups", &R::Groups}};
  }

  // The description's XML text, enumerations by member name.
  std::string ToXml() const;
  // Reads a description; text that is not one is logged with its origin and answers nothing.
  static std::optional<PhotoshopHog> FromXml(std::string_view text, const std::string& origin);
  static std::optional<PhotoshopHog> Load(const std::filesystem::path& path);

  friend constexpr std::array<XmlEnumMember<GroupType>, 2> XmlEnumMembers(GroupType) {
    return {{{GroupType::Element, "Element"}, {GroupType::Item, "Item"}}};
  }
  friend constexpr std::array<XmlEnumMember<LayerType>, 5> XmlEnumMembers(LayerType) {
    return {{{LayerType::Image, "Image"},
             {LayerType::Cover, "Cover"},
             {LayerType::Shadow, "Shadow"},
             {LayerType::Mask, "Mask"},
             {LayerType::Count, "Count"}}};
  }
  friend constexpr std::array<XmlEnumMember<MaterialType>, 4> XmlEnumMembers(MaterialType) {
    return {{{MaterialType::Standard, "Standard"},
             {MaterialType::Solid, "Solid"},
             {MaterialType::Add, "Add"},
             {MaterialType::Multiply, "Multiply"}}};
  }
  friend constexpr std::array<XmlEnumMember<CollisionType>, 3> XmlEnumMembers(CollisionType) {
    return {{{CollisionType::None, "None"},
             {CollisionType::Pixel, "Pixel"},
             {CollisionType::Box, "Box"}}};
  }
};

// The member name of each enumeration ("Item", "Mask", "Pixel"), for reports and dumps.
const char* ToString(PhotoshopHog::GroupType value);
const char* ToString(PhotoshopHog::LayerType value);
const char* ToString(PhotoshopHog::MaterialType value);
const char* ToString(PhotoshopHog::CollisionType value);

}  // namespace quill
