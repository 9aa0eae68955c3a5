#include "platform/web/web_backend.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/state_dump.hpp"
#include "platform/engine/storage.hpp"

// From page/library.js: brings in the runtime helpers SDL's browser code needs.
extern "C" void quillmere_web_init();
// 1 when the pack of that name (a level's pictures, the CJK font) is in place or there is
// none; 0 while it is fetched, which this starts.
extern "C" int quillmere_web_pack_ready(const char* name);
// The same, without fetching it.
extern "C" int quillmere_web_pack_here(const char* name);
// Fetches a pack; the page calls quillmere_web_pack_arrived once it is in place.
extern "C" void quillmere_web_fetch_pack(const char* name);

namespace quill {

WebBackend::WebBackend() {
  quillmere_web_init();
  // The store's writes reach IndexedDB through this.
  Storage::SetIo(&storageIo_);
  // The canvas's backing store follows the device's pixel ratio, so a phone's frame is drawn in
  // its real pixels rather than stretched from CSS ones. SDL's software drawing in a browser
  // (?renderer=software) has a frame of CSS pixels only, which the page then stretches.
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  if (!driver || std::string(driver) != "software") extraWindowFlags_ = SDL_WINDOW_ALLOW_HIGHDPI;
  // 5 MB that a player who reads no Chinese, Japanese or Korean never needs.
  // (The page fetches it before the start for a player whose language needs it.)
  if (!quillmere_web_pack_here(kCjkPack))
    FetchCjkFontWhenNeeded([] { quillmere_web_fetch_pack(kCjkPack); });
}

void WebBackend::PackArrived(const std::string& name) {
  if (name == kCjkPack) CjkFontArrived();
}

int WebBackend::Run(Engine& engine, const BackendOptions& options) {
  engine_ = &engine;
  options_ = options;
  running_ = this;
  // A level's pictures are downloaded when it is first played, and its scene waits for them.
  engine.SetSceneFilesReady(
      [](const std::string& scene) { return quillmere_web_pack_ready(scene.c_str()) != 0; });
  BeginRun(engine);
  Log::Message("Browser: a frame per animation frame");
  // Zero frames per second: the browser's animation frame paces the steps (vsync).
  emscripten_set_main_loop_arg(&WebBackend::Frame, this, 0, 1);
  return 0;  // not reached: the browser owns the loop from here on
}

void WebBackend::Frame(void* self) {
  auto* backend = static_cast<WebBackend*>(self);
  if (backend->finished_) return;
  const bool more = backend->Step(*backend->engine_, backend->options_);
  storageIo_.Sync();
  if (!more) {
    emscripten_cancel_main_loop();
    backend->Finish(backend->EndRun());
  }
}

bool WebBackend::IsSaved() {
  return storageIo_.IsSaved();
}

void WebBackend::Back() {
  if (engine_ && !finished_) engine_->QueueInput({InputEvent::Kind::BackKey});
}

void WebBackend::Finish(int code) {
  finished_ = true;
  if (finished) code = finished(code);
  // The last writes reach IndexedDB too.
  storageIo_.Sync();
  // clang-format off
  EM_ASM({ if (Module["onGameExit"]) Module["onGameExit"]($0); }, code);
  // clang-format on
}

}  // namespace quill

// The page's calls: 0 runs a frame now (the page is being hidden), 1 is the back gesture.
extern "C" EMSCRIPTEN_KEEPALIVE void quillmere_web_event(int kind) {
  quill::WebBackend* backend = quill::WebBackend::Running();
  if (!backend) return;
  if (kind == 0) backend->StepNow();
  if (kind == 1) backend->Back();
}

// The page's answer to quillmere_web_fetch_pack.
extern "C" EMSCRIPTEN_KEEPALIVE void quillmere_web_pack_arrived(const char* name) {
  if (quill::WebBackend* backend = quill::WebBackend::Running()) backend->PackArrived(name);
}

// 1 when IndexedDB holds everything the store has written, so a page or a test knows a save has
// really been kept.
extern "C" EMSCRIPTEN_KEEPALIVE int quillmere_saved() {
  return quill::WebBackend::IsSaved() ? 1 : 0;
}

// The `dump` command's JSON for the page (Module.ccall("quillmere_dump", "string")), so a test
// in the browser can find the differences as a script does. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillmere_dump() {
  static std::string text;
  text = quill::StateDump::Build().dump();
  return text.c_str();
}
