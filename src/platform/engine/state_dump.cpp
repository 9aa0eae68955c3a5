/*
 * Builds a JSON snapshot of the running engine and saves it as text. Callers register named
 * callbacks in one shared map; Build later calls them, putting each result under its own top-level
 * key beside the frame, time and scenes.
 */
#include "platform/engine/state_dump.hpp"

#include <fstream>
#include <map>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"

namespace quill {
namespace {
// Built on first use, so a Register call made during another file's static initialization still
// finds a constructed map.
std::map<std::string, StateDump::Section>& Sections() {
  static std::map<std::string, StateDump::Section> sections;
  return sections;
}
}  // namespace

void StateDump::Register(const std::string& name, Section section) {
  Sections()[name] = std::move(section);
}

void StateDump::Unregister(const std::string& name) {
  Sections().erase(name);
}

nlohmann::json StateDump::Build() {
  nlohmann::json j;
  j["frame"] = Time::frameCount();
  j["time"] = Time::timeAsDouble();
  nlohmann::json scenes = nlohmann::json::array();
  // With no engine running, "scenes" is still written, as an empty array.
  if (Engine* e = Engine::Current()) {
    for (Scene* s : e->LoadedScenes()) {
      nlohmann::json roots = nlohmann::json::array();
      for (SceneObject* r : s->GetRootObjects())
        roots.push_back(r->name());
      scenes.push_back({{"name", s->name()}, {"roots", roots}});
    }
  }
  j["scenes"] = scenes;
  // Runs last, so a section called "scenes" would replace the built-in value.
  for (const auto& [name, section] : Sections())
    j[name] = section();
  return j;
}

bool StateDump::WriteTo(const std::filesystem::path& path) {
  std::ofstream out(path);
  if (!out) {
    Log::Error("dump: cannot write " + path.string());
    return false;
  }
  out << Build().dump(2) << '\n';
  // The last of the text is written on close: a full disk shows only there.
  out.close();
  if (!out) {
    Log::Error("dump: cannot write " + path.string());
    return false;
  }
  return true;
}

}  // namespace quill
