#pragma once

#include "platform/engine/component.hpp"

namespace quill {

// Keeps its object, with everything on it and under it, alive when other scenes are loaded:
// the start-up scene's managers live for the whole run. The object must be a root.
class PersistAcrossScenes : public Component {
 protected:
  void Awake() override;
};

}  // namespace quill
