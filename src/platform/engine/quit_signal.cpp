#include "platform/engine/quit_signal.hpp"

#include <csignal>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

volatile std::sig_atomic_t pendingSignal = 0;

// Runs inside the signal: only async-signal-safe calls (sigaction, raise) and a sig_atomic_t.
extern "C" void OnQuitSignal(int sig) {
  if (pendingSignal != 0) {
    // Asked twice: the first quit is taking too long for whoever is asking, so die of the
    // signal as if no handler were installed.
    struct sigaction dflt {};
    dflt.sa_handler = SIG_DFL;
    sigemptyset(&dflt.sa_mask);
    sigaction(sig, &dflt, nullptr);
    raise(sig);
    return;
  }
  pendingSignal = sig;
}

void Catch(int sig) {
  struct sigaction old {};
  if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGTERM);
  sigaddset(&action.sa_mask, SIGINT);
  // Interrupted reads and writes carry on; the loop sees the flag at the next frame.
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    default:
      return "a signal";
  }
}

}  // namespace

void QuitSignal::Install() {
  Catch(SIGTERM);
  Catch(SIGINT);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

int QuitSignal::Pending() {
  return pendingSignal;
}

bool QuitSignal::Poll(Engine& engine) {
  const int sig = pendingSignal;
  if (sig == 0) return false;
  if (!engine.QuitRequested()) {
    Log::Message(std::string(SignalName(sig)) + " received: quitting");
    engine.RequestQuit();
  }
  return true;
}

}  // namespace quill
