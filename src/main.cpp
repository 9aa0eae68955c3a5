// The quillmere executable: reads the command line, picks a backend and runs the game.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/config/added_levels.hpp"
#include "app/config/globals.hpp"
#include "autoplay/auto_player.hpp"
#include "command_line.hpp"
#include "flow/loader.hpp"
#include "platform/engine/asset_root.hpp"
#include "platform/engine/data_folder.hpp"
#include "platform/engine/date_time.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/quit_signal.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/script/scripted_input.hpp"
#include "platform/engine/storage.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/outside/local_services.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "scenes/game_scenes.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_backend.hpp"
#endif

namespace fs = std::filesystem;
using namespace quill;

// In a browser the window is the page's canvas, stepped by the browser.
#ifdef __EMSCRIPTEN__
using WindowBackend = WebBackend;
#else
using WindowBackend = SdlBackend;
#endif

namespace {

// The end of every run, where Run returns or, in a browser, after the last frame the browser
// ran: the bot's verdict, the engine and the backend shut down, everything stored written out.
// Answers the exit code.
int FinishRun(Engine& engine, Backend& backend, const AutoPlayer* bot, int code) {
  // A bot run that stopped short of its levels fails, whatever else ended it.
  if (bot && code == 0) code = bot->ExitCode();
  engine.Shutdown();
  backend.Shutdown();
  OutsideServices::Install({});
  Storage::Flush();
  Log::Message("Quillmere stopped");
  Log::CloseFile();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, so a stop request at any moment from here on ends the run through its quit.
  QuitSignal::Install();
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  if (!CommandLine::Parse(args, options, error)) {
    std::cerr << "quillmere: " << error << "\n" << CommandLine::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << "quillmere " QUILLMERE_VERSION "\n";
    return 0;
  }

  const fs::path dataDir = options.dataDir.value_or(CommandLine::DefaultDataDir());
  // Printing only looks: it creates no folder, moves no damaged store aside, writes nothing.
  if (options.printProfile) {
    Storage::OpenToRead(dataDir / "storage.xml");
    if (!Storage::HasKey("ProfileData")) {
      std::cerr << "quillmere: no stored profile in " << dataDir.string() << "\n";
      return 1;
    }
    std::cout << Storage::GetString("ProfileData") << "\n";
    return 0;
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    std::cerr << "quillmere: cannot create data directory " << dataDir << ": " << ec.message()
              << "\n";
    return 1;
  }
  Device::SetDataDirectory(dataDir);
  Device::SetAssetDirectory(options.assetDir.value_or(
      AssetRoot::Find(AssetRoot::ExecutableDir(), QUILLMERE_INSTALLED_ASSETS)));

  std::unique_ptr<ScriptedInput> script;
  if (options.script && !(script = ScriptedInput::Load(*options.script, error))) {
    std::cerr << "quillmere: " << error << "\n";
    return 2;
  }

  Log::OpenFile(dataDir / "log.txt");
  Log::Message("Quillmere " + Device::version() + " starting, data in " + dataDir.string() +
               ", assets in " + Device::assetDirectory().string());
  Storage::Open(dataDir / "storage.xml");
  // The levels the player added: the data folder's own, then those named on the command line.
  std::vector<fs::path> levelFolders = {DataFolder::LevelsOf(dataDir)};
  if (options.levelsDir) {
    if (!fs::is_directory(*options.levelsDir, ec))
      Log::Error("--levels " + options.levelsDir->string() +
                 " is not a folder: no level added from it");
    levelFolders.push_back(*options.levelsDir);
  }
  AddedLevels::Find(levelFolders);
  Device::SetScreenSize(options.screenWidth, options.screenHeight);
  if (options.language) Device::SetSystemLanguage(*options.language);
  if (options.clock) Device::SetLocalNow(*DateTime::Parse(*options.clock));
  if (options.seed) Random::InitState(*options.seed);
  // A given seed stands; without one the start-up scene seeds from the clock.
  Loader::SeedFromClock = !options.seed;

  // The local stand-ins serve every outside service, installed as one record before the game
  // starts: house ads and the sandbox store (the modes let a run rehearse their failures),
  // analytics files stamped with the global time, remote values from a file (without one the
  // service has nothing to announce and the authored configuration stands), the notification
  // schedule and the clipboard share sheet.
  AdsMode adsMode = AdsMode::Fill;
  if (!ParseAdsMode(options.ads, adsMode))
    Log::Error("Unknown --ads mode " + options.ads + ", using fill");
  StoreMode storeMode = StoreMode::Ok;
  if (!ParseStoreMode(options.store, storeMode))
    Log::Error("Unknown --store mode " + options.store + ", using ok");
  LocalServices services(adsMode, storeMode, [] { return double(Globals::GetGlobalTime()); });
  if (options.remoteConfig) services.remoteConfig().LoadFile(*options.remoteConfig);
  OutsideServices::Install(services.Record());

  // The window unless told otherwise or there is no display. Each backend brings its own
  // drawing, fonts, sound and screenshots; only the one chosen is ever made, so the fonts text
  // is measured with are the ones it draws with.
  std::unique_ptr<Backend> backend;
  if (!options.headless) {
    auto window = std::make_unique<WindowBackend>();
    if (window->Init(options.Backend())) {
      backend = std::move(window);
    } else {
      Log::Message("No display for a window: running headless");
    }
  }
  if (!backend) {
    auto headless = std::make_unique<HeadlessBackend>();
    if (!headless->Init(options.Backend())) {
      Log::Error("the backend could not start");
      return 1;
    }
    backend = std::move(headless);
  }
  // Told none, the run speaks the language the desktop (or the environment) prefers.
  if (!options.language) Device::DetectSystemLanguage();
  // Numbers and prices follow the system's locale, whatever language the run speaks.
  Device::DetectLocale();
  backend->script = std::move(script);

  int code = 0;
  {
    Engine engine;
    RegisterGameScenes(engine);
    if (!engine.HasSceneBuilder(options.scene)) {
      std::cerr << "quillmere: unknown scene " << options.scene << "\n";
      return 2;
    }
    std::unique_ptr<AutoPlayer> bot;
    if (options.autoplay) {
      bot = std::make_unique<AutoPlayer>(*options.autoplay);
      bot->Attach(engine);
    }
    engine.LoadScene(options.scene, LoadSceneMode::Single);
    backend->finished = [&engine, &backend, &bot](int runCode) {
      return FinishRun(engine, *backend, bot.get(), runCode);
    };
    code = backend->Run(engine, options.Backend());
    if (!backend->HandsFramesToHost()) code = FinishRun(engine, *backend, bot.get(), code);
  }
  return code;
}
