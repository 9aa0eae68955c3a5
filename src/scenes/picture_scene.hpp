#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quill {

class Engine;
class Scene;
struct LevelFile;

// The picture scene of a level, named by its LocationID: the two pictures of the level as
// picture worlds with the same groups in the same order (the second on render layer 8) and the
// level assembly over them. Loaded beside the game scene, whose hub holds the cameras.

// Registers one scene per configured level whose level file loads; a refused file is logged by
// the level file's loader and its level is left out, the others still come.
void RegisterPictureScenes(Engine& engine);
// The same for the given LocationIDs; answers how many were registered.
int RegisterPictureScenes(Engine& engine, const std::vector<std::string>& locationIds);

// Registers one scene per level the player added (AddedLevels::Found), each read and checked
// in full at once, since it came from outside; a refused one is logged with one line and
// leaves the added levels, so no later choice of the run counts it. Each level kept is given
// its choice of differences from its own items. Called after every fixed scene is registered,
// so an added level can take no scene's name. Answers how many were registered.
int RegisterAddedPictureScenes(Engine& engine);

// Builds the scene's objects from a loaded level; its layer pictures are read from
// levels/<Name>/ under the asset directory, or from pictureDir ("folder/": an asset path, or
// an absolute one for a level from outside).
void BuildPictureScene(Scene& scene, const LevelFile& level);
void BuildPictureScene(Scene& scene, const LevelFile& level, const std::string& pictureDir);

}  // namespace quill
