#include "platform/sdl/sdl_backend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/quit_signal.hpp"
#include "platform/engine/renderer.hpp"
#include "platform/engine/time.hpp"
#include "platform/sdl/shared/sdl_image_codec.hpp"

namespace quill {
namespace {

// The desktop entry's file name (com.quillmere.game.desktop) and its StartupWMClass: docks and
// task bars group the window with its launcher by this name.
constexpr const char* kWindowClass = "com.quillmere.game";

void SetWindowIcon(SDL_Window* window) {
  const std::string file = (Device::assetDirectory() / "ui" / "window_icon.png").string();
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) {
    Log::Warning("No window icon: " + file + ": " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// A present that waits for the display takes most of a refresh; one that returns sooner did
// not wait (a slow present of a large window may take a few milliseconds without waiting).
constexpr double kBlockingShareOfRefresh = 0.7;
// An OpenGL that draws in software is slower than the game's own blitter by far, but only a
// measurement shows it: four window-sized layers blended in this long (or in this much
// processor time) are drawn on the CPU (the blitter does a 1080 x 1920 play frame in 1-2 ms).
constexpr double kSlowPresentMs = 2;

bool SoftwareRasteriser(const std::string& name) {
  for (const char* s : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"}) {
    if (name.find(s) != std::string::npos) return true;
  }
  return false;
}

// The OpenGL renderer's own name (GL_RENDERER) when the renderer draws through OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
    return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(0x1F01) : nullptr;  // GL_RENDERER
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

SdlBackend::SdlBackend() = default;

double SdlBackend::PresentMs(int frames, int layers, double* cpuMs) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  // Layers as a level has them: pictures the size of the window, half see-through.
  SDL_Texture* layer =
      layers > 0 ? SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, std::max(1, w), std::max(1, h))
                 : nullptr;
  if (layer) {
    std::vector<Uint32> pixels(size_t(std::max(1, w)) * size_t(std::max(1, h)), 0x80C08040u);
    SDL_UpdateTexture(layer, nullptr, pixels.data(), std::max(1, w) * 4);
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
  }
  auto frame = [&] {
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_);
    for (int i = 0; layer && i < layers; ++i)
      SDL_RenderCopy(sdlRenderer_, layer, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
  };
  frame();  // the first may set things up
  const Uint64 start = SDL_GetPerformanceCounter();
  const std::clock_t cpuStart = std::clock();
  for (int i = 0; i < frames; ++i)
    frame();
  const double ms = double(SDL_GetPerformanceCounter() - start) * 1000.0 /
                    double(SDL_GetPerformanceFrequency()) / frames;
  if (cpuMs) *cpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC / frames;
  if (layer) SDL_DestroyTexture(layer);
  return ms;
}

SDL_Renderer* SdlBackend::MakeRenderer(const std::string& wanted) {
  if (wanted != "software") {
    sdlRenderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdlRenderer_ && wanted.empty()) {
      const std::string gl = GlRendererName(sdlRenderer_);
      if (SoftwareRasteriser(gl)) {
        // Without vsync for the measurement, or a blocking present would hide the cost.
        SDL_RenderSetVSync(sdlRenderer_, 0);
        // Processor time, not the clock's: a rasteriser on many threads may finish soon, but
        // every thread it keeps busy is the player's battery.
        double cpu = 0;
        const double present = PresentMs(5, 4, &cpu);
        SDL_RenderSetVSync(sdlRenderer_, 1);
        if (std::max(present, cpu) >= kSlowPresentMs) {
          Log::Message("OpenGL draws in software (" + gl + ", " + std::to_string(present) +
                       " ms for four layers, " + std::to_string(cpu) +
                       " ms of processor time): drawing with the game's own blitter");
          SDL_DestroyRenderer(sdlRenderer_);
          sdlRenderer_ = nullptr;
          SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
          return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
      }
    }
    if (sdlRenderer_) return sdlRenderer_;
    Log::Message(std::string("No accelerated renderer (") + SDL_GetError() +
                 "): drawing in software");
  }
  // The window's surface goes out through the display's own framebuffer (shared memory under
  // X11): SDL would otherwise present it through an OpenGL texture, the slow path again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

SdlBackend::~SdlBackend() {
  Shutdown();
}

bool SdlBackend::Init(const BackendOptions& options) {
  // SIGINT and SIGTERM belong to the game's own handlers (QuitSignal), which quit the same way
  // headless and windowed; SDL would otherwise take them over as it starts its event loop.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's class on X11 and its app id on Wayland, unless the user asked for another.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Quillmere");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning(std::string("No window: ") + SDL_GetError());
    return false;
  }
  // SDL falls back to its invisible offscreen driver when there is no display; a window
  // nobody can see is no window, unless that driver was asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
    Log::Warning("No window: no display (SDL video driver " + driver + ")");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SdlImageCodec::InstallShared();
  // Touch and mouse stay apart: fingers are pointers of their own, never a fake mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window_ = SDL_CreateWindow("Quillmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.screenWidth, options.screenHeight,
                             SDL_WINDOW_RESIZABLE | extraWindowFlags_);
  if (!window_) {
    Log::Warning(std::string("No window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    return false;
  }
  SetWindowIcon(window_);
  sdlRenderer_ = MakeRenderer(options.renderer);
  if (!sdlRenderer_) {
    Log::Warning(std::string("No renderer for the window: ") + SDL_GetError());
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
    // A vsync that does not block (some drivers, any virtual display) would leave the frames
    // unpaced: only a present that waited counts, else the limiter holds the rate.
    // SDL's software renderer copies the window's surface out without waiting for anything.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
    SDL_DisplayMode mode;
    const int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    // Waiting sleeps: a present that long but busy all the while (an OpenGL drawing on the
    // CPU) did not wait for the display either.
    double cpu = 0;
    const double present = vsync_ ? PresentMs(8, 0, &cpu) : 0;
    if (vsync_ && (present < kBlockingShareOfRefresh * 1000.0 / hz || cpu > 0.5 * present)) {
      vsync_ = false;
      Log::Message("Vsync does not block (" + std::to_string(present) + " ms a present, " +
                   std::to_string(cpu) + " ms of it busy): frames paced by the game");
    }
    Log::Message("Window on " + driver + ", renderer " + info.name + (vsync_ ? ", vsync" : ""));
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  Device::SetScreenSize(w, h);
  backend_ = std::make_unique<SdlDeviceBackend>(window_);
  Device::SetBackend(backend_.get());
  fonts_.Open(Device::assetDirectory() / "fonts");
  device_ = std::make_unique<SdlRenderDevice>(fonts_);
  device_->SetRenderer(sdlRenderer_);
  device_->SetPartialRedraw(!options.wholeFrames);
  // Drawing in software goes straight into the window's surface.
  if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    device_->drawTarget = [window = window_] { return SDL_GetWindowSurface(window); };
  }
  AudioDevice::SetCurrent(mixer_.Open() ? static_cast<AudioDevice*>(&mixer_) : &silent_);
  return true;
}

std::vector<InputEvent> SdlBackend::Translate(const SDL_Event& e, int width, int height,
                                              float pixelsPerPoint) {
  using K = InputEvent::Kind;
  std::vector<InputEvent> out;
  // Mouse positions come in points, which a high-density screen has fewer of than pixels.
  const float ppp = pixelsPerPoint;
  auto flip = [height](float y) { return float(height - 1) - y; };
  switch (e.type) {
    case SDL_QUIT:
      out.push_back({K::Quit});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp,
                     0,
                     {ppp * float(e.button.x), flip(ppp * float(e.button.y))}});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back({K::PointerMove, 0, {ppp * float(e.motion.x), flip(ppp * float(e.motion.y))}});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int64_t key = int64_t(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        int id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [id](const auto& kv) { return kv.second == id; })) {
          ++id;
        }
        fingers_[key] = id;
      }
      auto it = fingers_.find(key);
      if (it == fingers_.end()) break;
      const Vector2 p{e.tfinger.x * float(width), flip(e.tfinger.y * float(height))};
      const K kind = e.type == SDL_FINGERDOWN ? K::PointerDown
                     : e.type == SDL_FINGERUP ? K::PointerUp
                                              : K::PointerMove;
      out.push_back({kind, it->second, p});
      if (e.type == SDL_FINGERUP) fingers_.erase(it);
      break;
    }
    case SDL_MOUSEWHEEL: {
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0) {
        // The wheel acts where the mouse is, like the script's wheel command.
        InputEvent w{K::Wheel, 0, {ppp * float(e.wheel.mouseX), flip(ppp * float(e.wheel.mouseY))}};
        w.wheel = 0.1f * notches;
        out.push_back(w);
      }
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        out.push_back({K::BackKey});
      } else if (e.key.keysym.sym == SDLK_F11) {
        Device::SetFullScreen(!Device::fullScreen());
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // A browser tab that is hidden (another tab, the phone's home screen) is the game
        // moving to the background, as a minimised window is.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (!paused_) out.push_back({K::Pause});
          paused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          if (paused_) out.push_back({K::Resume});
          paused_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          // The drawing size: the renderer's when there is one, else the window's, which comes
          // in points (fewer than pixels on a high-density screen).
          InputEvent r{K::Resize};
          r.width = int(std::lround(ppp * float(e.window.data1)));
          r.height = int(std::lround(ppp * float(e.window.data2)));
          if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &r.width, &r.height);
          out.push_back(r);
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
  return out;
}

int SdlBackend::Run(Engine& engine, const BackendOptions& options) {
  BeginRun(engine);
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 started = SDL_GetPerformanceCounter();
  Uint64 next = 0;  // when the next frame is due, paced by the game
  for (;;) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!Step(engine, options)) break;
    const int fps = Device::targetFrameRate();
    if (!vsync_ && fps > 0) {
      // Frames start on a fixed beat, so the whole milliseconds SDL_Delay sleeps (a frame may
      // start a little early) even out over frames without spinning; a frame that ran late
      // starts the beat again rather than hurrying the next ones.
      const Uint64 period = freq / Uint64(fps);
      next = next == 0 ? start + period : next + period;
      const Uint64 after = SDL_GetPerformanceCounter();
      if (after >= next) {
        if (after - next > period) next = after;
      } else {
        SDL_Delay(Uint32((next - after) * 1000 / freq));
      }
    }
  }
  const double seconds = double(SDL_GetPerformanceCounter() - started) / double(freq);
  if (seconds > 0) {
    Log::Message("Window: " + std::to_string(frames_) + " frames in " + std::to_string(seconds) +
                 " s, " + std::to_string(double(frames_) / seconds) + " fps");
  }
  if (device_ && device_->drawTarget) Log::Message("Window: " + device_->FramesSummary());
  return EndRun();
}

void SdlBackend::BeginRun(Engine& engine) {
  renderer_ = std::make_unique<Renderer>(engine, *device_);
  if (script) {
    script->capture = [renderer = renderer_.get()](const std::filesystem::path& p) {
      return renderer->SaveScreenshot(p);
    };
    // A window in full screen keeps the desktop's size; leave it first, as a player would.
    script->resize = [this](int width, int height) {
      if (Device::fullScreen()) Device::SetFullScreen(false);
      SDL_SetWindowSize(window_, width, height);
    };
    script->Attach(engine);
  }
  lastCounter_ = SDL_GetPerformanceCounter();
  frames_ = 0;
}

bool SdlBackend::Step(Engine& engine, const BackendOptions& options) {
  if (engine.HasQuit()) return false;
  if (options.frames && frames_ >= *options.frames) return false;
  if (script && !options.frames && script->Finished()) return false;
  const bool signalled = QuitSignal::Poll(engine);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  int points = 0;
  SDL_GetWindowSize(window_, &points, nullptr);
  const float pixelsPerPoint = points > 0 ? float(w) / float(points) : 1.0f;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    for (const InputEvent& ie : Translate(e, w, h, pixelsPerPoint)) {
      if (ie.kind == InputEvent::Kind::Pause) Log::Message("Window left: pausing");
      if (ie.kind == InputEvent::Kind::Resume) Log::Message("Window back: resuming");
      engine.QueueInput(ie);
    }
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  // A long stall (a dragged window, a debugger) must not become one giant step.
  const float dt =
      std::min(0.1f, float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency())));
  lastCounter_ = now;
  if (script && !signalled) script->BeforeFrame(engine, Time::unscaledTimeAsDouble() + dt);
  engine.Tick(dt);
  SDL_RenderPresent(sdlRenderer_);
  ++frames_;
  return true;
}

int SdlBackend::EndRun() {
  if (script) {
    script->capture = nullptr;
    script->resize = nullptr;
  }
  renderer_.reset();
  return script ? script->ExitCode() : 0;
}

void SdlBackend::CjkFontArrived() {
  fonts_.CjkArrived();
  if (device_) device_->ForgetText();
}

void SdlBackend::Shutdown() {
  renderer_.reset();
  if (AudioDevice::Current() == &mixer_ || AudioDevice::Current() == &silent_)
    AudioDevice::SetCurrent(nullptr);
  device_.reset();
  if (Device::backend() == backend_.get()) Device::SetBackend(nullptr);
  backend_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  sdlRenderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

}  // namespace quill
