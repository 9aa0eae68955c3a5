#include "scenes/picture_scene.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "app/config/added_levels.hpp"
#include "app/config/data_base.hpp"
#include "app/level/game_options.hpp"
#include "app/level/playable_levels.hpp"
#include "differences/bit_array_n.hpp"
#include "differences/hog_group.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "differences/level_file.hpp"
#include "flow/game_api.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "scenes/added_level_file.hpp"

namespace quill {
namespace {

std::filesystem::path LevelPath(const std::string& id) {
  return Device::assetDirectory() / "levels" / id / (id + LevelFile::Extension);
}

BlendMode BlendFor(LevelFile::MaterialType material) {
  switch (material) {
    case LevelFile::MaterialType::Add:
      return BlendMode::Additive;
    case LevelFile::MaterialType::Multiply:
      return BlendMode::Multiply;
    case LevelFile::MaterialType::Standard:
    case LevelFile::MaterialType::Solid:
      break;
  }
  return BlendMode::Standard;
}

SceneObject* BuildLayer(SceneObject* parent, const LevelFile::Layer& layer, const std::string& dir,
                        const std::string& name) {
  SceneObject* layerObject = SceneObject::Create(name, parent);
  const Vector2 centre = layer.WorldRect.center();
  layerObject->SetPosition({centre.x, centre.y, 0});
  // A mask only shapes the hit test; it is never drawn.
  if (layer.Kind != LevelFile::LayerType::Mask) {
    auto* renderer = layerObject->AddComponent<SpriteRenderer>();
    renderer->sprite = AssetCache::LoadSprite(dir + layer.Picture);
    renderer->blendMode = BlendFor(layer.Material);
  }
  return layerObject;
}

BitArrayN MaskOf(std::int32_t width, std::int32_t rows, const std::vector<std::uint32_t>& words) {
  return BitArrayN::FromWords(width * rows, std::vector<int32_t>(words.begin(), words.end()));
}

HogGroup* BuildGroup(SceneObject* worldObject, const LevelFile::Group& g, const std::string& dir) {
  SceneObject* object = SceneObject::Create(g.Name, worldObject);
  auto* group = object->AddComponent<HogGroup>();
  group->Init(static_cast<PhotoshopHog::GroupType>(g.Type), g.Difficulty, g.Variant, g.ID);
  group->SetKinds(g.Kinds);
  for (const LevelFile::Layer& layer : g.Layers) {
    group->AddLayer(static_cast<PhotoshopHog::LayerType>(layer.Kind),
                    BuildLayer(object, layer, dir, ToString(layer.Kind)), g.Name);
  }
  if (g.Collision != LevelFile::CollisionType::None) {
    group->SetHitData(static_cast<PhotoshopHog::CollisionType>(g.Collision),
                      MaskOf(g.MaskWidth, g.MaskRows, g.MaskWords), g.MaskWidth, g.WorldRect);
  }
  for (const LevelFile::Look& look : g.Looks) {
    std::array<SceneObject*, static_cast<size_t>(PhotoshopHog::LayerType::Count)> layers{};
    for (const LevelFile::Layer& layer : look.Layers) {
      layers[static_cast<size_t>(layer.Kind)] = BuildLayer(
          object, layer, dir, std::string(ToString(look.Kind)) + " " + ToString(layer.Kind));
    }
    group->AddLook(look.Kind, layers, MaskOf(look.MaskWidth, look.MaskRows, look.MaskWords),
                   look.MaskWidth, look.WorldRect);
  }
  return group;
}

// The picture's own sprite: the image of a group that covers the whole picture, or a
// picture-sized rectangle without pixels, whose height is all the camera set-up reads.
SpritePtr BackSpriteOf(const LevelFile& level, const std::vector<HogGroup*>& groups) {
  const Rect picture = level.PictureRect();
  for (size_t i = 0; i < level.Groups.size() && i < groups.size(); ++i) {
    const LevelFile::Layer* image = level.Groups[i].FindLayer(LevelFile::LayerType::Image);
    if (image && image->WorldRect == picture && groups[i]->Icon()) return groups[i]->Icon();
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, static_cast<float>(level.Width), static_cast<float>(level.Height)};
  sprite->name = level.Name;
  return sprite;
}

HogWorld* BuildWorld(Scene& scene, const char* name, int layer, const LevelFile& level,
                     const std::string& dir) {
  SceneObject* object = scene.CreateRoot(name);
  auto* world = object->AddComponent<HogWorld>();
  world->Pairs = level.Pairs;
  for (const LevelFile::Group& g : level.Groups)
    world->Groups.push_back(BuildGroup(object, g, dir));
  world->BackSprite = BackSpriteOf(level, world->Groups);
  object->SetLayer(layer, true);
  return world;
}

// The layer pictures of a shipped level, below the asset directory.
std::string ShippedPictureDir(const std::string& id) {
  return "levels/" + id + "/";
}

}  // namespace

void BuildPictureScene(Scene& scene, const LevelFile& level) {
  BuildPictureScene(scene, level, ShippedPictureDir(level.Name));
}

void BuildPictureScene(Scene& scene, const LevelFile& level, const std::string& pictureDir) {
  HogWorld* world = BuildWorld(scene, "World", 0, level, pictureDir);
  HogWorld* world2 = BuildWorld(scene, "World2", HogScene::LayerWorld2, level, pictureDir);
  auto* assembly = scene.CreateRoot("HogScene")->AddComponent<HogScene>();
  assembly->World = world;
  assembly->World2 = world2;
}

namespace {

// Start-up registers a level from the start of its file alone; the whole file is read when the
// level's scene is built. Answers the problem, or nothing when the start is sound and names the
// picture expected.
std::optional<std::string> HeaderProblem(const std::filesystem::path& path, const std::string& id) {
  std::string problem;
  const std::optional<LevelFile::Header> header = LevelFile::ReadHeader(path, problem);
  if (!header) return problem;
  if (header->Name != id) return "it holds the picture " + header->Name + ", not " + id;
  return std::nullopt;
}

// The first drawn layer whose picture does not decode, as a refusal's reason; empty when all
// of them do. Decoded here they stay cached for the build that follows.
std::string UndecodedPicture(const LevelFile& level, const std::string& dir) {
  auto undecoded = [&](const std::vector<LevelFile::Layer>& layers, const std::string& who) {
    for (const LevelFile::Layer& layer : layers) {
      if (layer.Kind == LevelFile::LayerType::Mask) continue;
      if (!AssetCache::LoadSprite(dir + layer.Picture))
        return who + " layer " + ToString(layer.Kind) + " picture " + layer.Picture +
               " cannot be decoded";
    }
    return std::string();
  };
  for (const LevelFile::Group& g : level.Groups) {
    const std::string who = "group \"" + g.Name + "\"";
    std::string problem = undecoded(g.Layers, who);
    for (const LevelFile::Look& look : g.Looks) {
      if (problem.empty())
        problem = undecoded(look.Layers, who + " " + ToString(look.Kind) + " look");
    }
    if (!problem.empty()) return problem;
  }
  return {};
}

// A level found broken as its scene is built: the scene comes up empty instead of half made,
// the level is left out of the run, and a player sent to it goes on to another level.
void RefuseWhenBuilt(const std::filesystem::path& path, const std::string& id,
                     const std::string& problem) {
  Log::Error("Level file " + path.string() + " refused: " + problem);
  PlayableLevels::Refuse(id);
  GameAPI* game = GameAPI::Instance();
  if (game && GameOptions::LocationSceneName() == id) game->SkipRefusedLevel();
}

}  // namespace

int RegisterPictureScenes(Engine& engine, const std::vector<std::string>& locationIds) {
  int registered = 0;
  std::set<std::string> seen;
  for (const std::string& id : locationIds) {
    if (!seen.insert(id).second) continue;
    const std::filesystem::path path = LevelPath(id);
    if (std::optional<std::string> problem = HeaderProblem(path, id)) {
      Log::Error("Level file " + path.string() + " refused: " + *problem);
      PlayableLevels::Refuse(id);
      continue;
    }
    // A file damaged past its start, or a picture of it that does not decode, is refused when
    // the scene is built, with the same line: the scene comes up empty instead of half made,
    // and a player sent to it goes on to another level.
    engine.RegisterScene(id, [id, path](Scene& scene) {
      std::string problem;
      std::optional<LevelFile> level = LevelFile::Load(path, problem);
      if (level && level->Name != id)
        problem = "it holds the picture " + level->Name + ", not " + id;
      if (level && problem.empty()) problem = UndecodedPicture(*level, ShippedPictureDir(id));
      if (!problem.empty()) {
        RefuseWhenBuilt(path, id, problem);
        return;
      }
      BuildPictureScene(scene, *level);
    });
    ++registered;
  }
  return registered;
}

void RegisterPictureScenes(Engine& engine) {
  std::vector<std::string> ids;
  for (const LevelConfig& level : DataBase::LoadFromFile(DataBase::DefaultPath()).Levels)
    ids.push_back(level.LocationID);
  const int registered = RegisterPictureScenes(engine, ids);
  Log::Message("Picture scenes: " + std::to_string(registered) + " of " +
               std::to_string(ids.size()) + " configured levels");
}

namespace {

// The items of each difficulty class the picture holds.
std::array<int, AddedLevels::DifficultyClasses> ItemsByClass(const LevelFile& level) {
  std::array<int, AddedLevels::DifficultyClasses> items{};
  for (const LevelFile::Group& g : level.Groups) {
    if (g.Type == LevelFile::GroupType::Item && g.Difficulty >= 0 &&
        g.Difficulty < AddedLevels::DifficultyClasses)
      ++items[static_cast<size_t>(g.Difficulty)];
  }
  return items;
}

}  // namespace

int RegisterAddedPictureScenes(Engine& engine) {
  // Most players add nothing: the configuration is then not read again for it.
  if (AddedLevels::Found().empty()) return 0;
  const std::vector<LevelConfig> shipped = DataBase::LoadFromFile(DataBase::DefaultPath()).Levels;
  std::set<std::string> shippedIds;
  for (const LevelConfig& level : shipped)
    shippedIds.insert(level.LocationID);
  // Without shipped levels to follow, one difference of each class.
  const LevelBaseConfig model = shipped.empty() ? LevelBaseConfig{.RequiredItems = {1, 1, 1, 1, 1},
                                                                  .RequiredPairsItems = 5,
                                                                  .Kinds = {},
                                                                  .TimeBonus = 0,
                                                                  .Mix = {}}
                                                : shipped.back().Config;
  int registered = 0;
  // Copied: a refused level leaves the list.
  const std::vector<AddedLevels::Level> found = AddedLevels::Found();
  for (const AddedLevels::Level& added : found) {
    const std::string id = added.LocationID;
    const std::filesystem::path folder = added.Folder;
    const std::filesystem::path path = folder / (id + LevelFile::Extension);
    std::string problem;
    std::optional<LevelFile> level;
    if (shippedIds.count(id) || engine.HasSceneBuilder(id)) {
      problem = "the game has a level or scene of that name already; rename its folder and file";
    } else {
      level = LoadAddedLevelFile(folder, id, problem);
    }
    std::array<int, AddedLevels::DifficultyClasses> items{};
    if (level) {
      items = ItemsByClass(*level);
      if (std::all_of(items.begin(), items.end(), [](int n) { return n == 0; }))
        problem = "it holds no item to find";
    }
    if (!problem.empty()) {
      Log::Error("Level file " + path.string() + " refused: " + problem);
      AddedLevels::Drop(id);
      continue;
    }
    AddedLevels::SetConfig(id, AddedLevels::ConfigFor(items, model));
    const std::string pictureDir = folder.string() + "/";
    engine.RegisterScene(id, [id, folder, pictureDir](Scene& scene) {
      std::string problem;
      std::optional<LevelFile> level = LoadAddedLevelFile(folder, id, problem);
      if (level) problem = UndecodedPicture(*level, pictureDir);
      if (!problem.empty()) {
        RefuseWhenBuilt(folder / (id + LevelFile::Extension), id, problem);
        return;
      }
      BuildPictureScene(scene, *level, pictureDir);
    });
    ++registered;
  }
  if (!found.empty()) {
    Log::Message("Added picture scenes: " + std::to_string(registered) + " of " +
                 std::to_string(found.size()) + " added levels");
  }
  return registered;
}

}  // namespace quill
