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

// Builds the scene's objects from a loaded level; its layer pictures are read from
// levels/<Name>/ under the asset directory.
void BuildPictureScene(Scene& scene, const LevelFile& level);

}  // namespace quill
