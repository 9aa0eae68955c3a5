#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill::test {

// Records every hook it receives as "<tag>.<Hook>" into a shared journal, so tests can assert
// on the exact order across several objects.
class Probe : public Component {
 public:
  Probe(std::vector<std::string>* journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}

  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onStart;
  std::function<void(Probe&)> onAwake;

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
  std::vector<std::string>* journal_;
  std::string tag_;
};

// Hooks whose name matches, in order (e.g. only the Update lines).
std::vector<std::string> Filter(const std::vector<std::string>& journal, const std::string& hook);

}  // namespace quill::test
