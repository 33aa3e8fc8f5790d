// Runs one command and measures it.
//
//   measure [--timeout S] [--stdout FILE] [--stderr FILE] -- COMMAND [ARG...]
//
// The command starts in the current folder with no standard input; its output
// goes to the given files (default: discarded). Prints one line:
//
//   WALL CPU RSS_KB STATUS
//
// WALL is the wall-clock time in seconds from the start of the command to its
// end, CPU its user plus system time, RSS_KB its peak resident set size in KB
// (the kernel's resource usage of that one child), STATUS its exit status
// (128 + the signal number when a signal ended it, 124 when the timeout
// ended it, 127 when it could not be started).
//
// Only the measured program runs between the two clock readings: no shell,
// no timeout program. The launcher is small, so the memory it had before the
// program replaced it (which the kernel counts into the child's peak) stays
// well below any real program's.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

double Seconds(const timespec& t) {
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: measure [--timeout S] [--stdout FILE] [--stderr FILE] "
               "-- COMMAND [ARG...]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  double timeout = 0;
  std::string out_path = "/dev/null", err_path = "/dev/null";
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
    if (i + 1 >= argc) Usage();
    const std::string option = argv[i];
    if (option == "--timeout")
      timeout = std::strtod(argv[i + 1], nullptr);
    else if (option == "--stdout")
      out_path = argv[i + 1];
    else if (option == "--stderr")
      err_path = argv[i + 1];
    else
      Usage();
  }
  if (i + 1 >= argc) Usage();
  char** command = argv + i + 1;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);

  // SIGCHLD stays blocked so that the end of the child can be awaited with a
  // time limit; the child gets the usual mask back.
  sigset_t child_signal, old_mask;
  sigemptyset(&child_signal);
  sigaddset(&child_signal, SIGCHLD);
  sigprocmask(SIG_BLOCK, &child_signal, &old_mask);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigmask(&attr, &old_mask);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

  timespec start, stop;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid;
  const int spawn_error =
      posix_spawnp(&pid, command[0], &actions, &attr, command, environ);
  if (spawn_error != 0) {
    std::fprintf(stderr, "measure: cannot start %s: %s\n", command[0],
                 std::strerror(spawn_error));
    std::printf("0 0 0 127\n");
    return 0;
  }

  bool timed_out = false;
  if (timeout > 0) {
    timespec limit;
    limit.tv_sec = static_cast<time_t>(timeout);
    limit.tv_nsec =
        static_cast<long>((timeout - static_cast<double>(limit.tv_sec)) * 1e9);
    while (true) {
      const int got = sigtimedwait(&child_signal, nullptr, &limit);
      if (got == SIGCHLD) break;
      if (got < 0 && errno == EINTR)
        continue;  // the limit restarts: close enough
      timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  clock_gettime(CLOCK_MONOTONIC, &stop);

  int code = 0;
  if (timed_out)
    code = 124;
  else if (WIFEXITED(status))
    code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    code = 128 + WTERMSIG(status);
  const double cpu =
      Seconds({usage.ru_utime.tv_sec, usage.ru_utime.tv_usec * 1000}) +
      Seconds({usage.ru_stime.tv_sec, usage.ru_stime.tv_usec * 1000});
  std::printf("%.4f %.4f %ld %d\n", Seconds(stop) - Seconds(start), cpu,
              usage.ru_maxrss, code);
  return 0;
}
