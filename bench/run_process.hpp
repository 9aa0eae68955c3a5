#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace quill::bench {

// Wall-clock seconds one run of a program took, its output thrown away; -1 when it could not
// start or did not exit with 0. Start-up benchmarks time whole processes with it. With
// residentBytes, the run's peak resident size is given there too (sampled every 2 ms).
inline double RunProcess(const std::vector<std::string>& args, double* residentBytes = nullptr) {
  std::vector<char*> argv;
  for (const auto& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  int status = 0;
  if (residentBytes) {
    // The child's own peak (VmHWM), read while it runs: its rusage would count the memory it
    // shared with this process until it started the program.
    *residentBytes = 0;
    const std::string status_file = "/proc/" + std::to_string(pid) + "/status";
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (FILE* f = std::fopen(status_file.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
          long kb = 0;
          if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            *residentBytes = std::max(*residentBytes, double(kb) * 1024);
        }
        std::fclose(f);
      }
      usleep(2000);
    }
  } else {
    waitpid(pid, &status, 0);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

}  // namespace quill::bench
