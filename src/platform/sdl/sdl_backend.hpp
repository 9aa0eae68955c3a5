#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/backend.hpp"
#include "platform/engine/input.hpp"
#include "platform/sdl/sdl_audio_device.hpp"
#include "platform/sdl/sdl_device_backend.hpp"
#include "platform/sdl/shared/font_set.hpp"
#include "platform/sdl/shared/sdl_render_device.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace quill {

class Renderer;

// The desktop window: a resizable portrait window drawn by SDL's accelerated renderer, or by
// the game's own blitter into the window's surface where there is no GPU renderer or its
// OpenGL draws in software (--renderer overrides); mouse, touch, wheel and keyboard as the
// engine's input; frames paced by vsync where a present really waits for it, else by the
// target frame rate; sound through the mixer (silent, keeping time, when there is no sound
// output), text in the window's own fonts.
class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;

  // False when no window can be opened (no display).
  bool Init(const BackendOptions& options) override;
  // Frames in a loop, each paced by vsync or the target frame rate.
  int Run(Engine& engine, const BackendOptions& options) override;
  void Shutdown() override;

  // The engine events for one SDL event, with the window's size in pixels for flipping y and
  // its pixels per point of mouse position and window size (above 1 on a high-density screen,
  // as a phone's browser has). Fingers get ids from 1 on, in the order they touch.
  std::vector<InputEvent> Translate(const SDL_Event& event, int windowWidth, int windowHeight,
                                    float pixelsPerPoint = 1);

 protected:
  // Run in pieces, for a host that calls each frame itself (the browser): BeginRun once,
  // Step for every frame until it answers false, then EndRun for the exit code.
  void BeginRun(Engine& engine);
  bool Step(Engine& engine, const BackendOptions& options);
  int EndRun();

  // The CJK font fetched on first need (see FontSet::FetchCjkWhenNeeded); before Init. Once it
  // is in place, CjkFontArrived draws the texts again with it.
  void FetchCjkFontWhenNeeded(std::function<void()> fetch) { fonts_.FetchCjkWhenNeeded(fetch); }
  void CjkFontArrived();

  // SDL window flags beyond the resizable window.
  uint32_t extraWindowFlags_ = 0;

 private:
  // The window's renderer as asked ("gl", "software") or, unasked, the accelerated one unless
  // its OpenGL draws in software and a measurement shows it slow.
  SDL_Renderer* MakeRenderer(const std::string& wanted);
  // Milliseconds a frame takes to draw and present, over frames frames: a clear and layers
  // window-sized blended pictures; cpuMs, if given, gets the process's processor time of it.
  double PresentMs(int frames, int layers, double* cpuMs = nullptr);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  bool vsync_ = false;
  bool paused_ = false;
  FontSet fonts_;
  std::unique_ptr<SdlRenderDevice> device_;
  std::unique_ptr<SdlDeviceBackend> backend_;
  std::map<int64_t, int> fingers_;
  SdlAudioDevice mixer_;
  SilentAudioDevice silent_;
  std::unique_ptr<Renderer> renderer_;
  uint64_t lastCounter_ = 0;
  int64_t frames_ = 0;
};

}  // namespace quill
