#pragma once
// Runs an independent tool over the same input as one benchmark iteration, so
// the README can quote our time as a ratio to the tool's from one run, which
// holds from machine to machine. The tool's time includes starting its process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>
#include <string>
#include <vector>

inline void RunPeer(benchmark::State& state, std::initializer_list<std::string> command) {
  std::vector<std::string> words(command);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError((words.front() + " did not run").c_str());
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
