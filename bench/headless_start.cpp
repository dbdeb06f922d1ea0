// Measures a headless run from its start to its first key wait: runs a program with
// --headless and no keys (it ends, status 3, where it first waits for a key) again and
// again, and prints the mean CPU time and wall time of one run.
//   headless_start PROGRAM [RUNS]    RUNS defaults to 50

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// One run's CPU time (user and system), or a negative value when it did not end as wanted.
double run_once(const char* program) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    char headless[] = "--headless";
    char* const arguments[] = {const_cast<char*>(program), headless, nullptr};
    execv(program, arguments);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 3) return -1;
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: headless_start PROGRAM [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
  double cpu_s = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    const double run_cpu_s = run_once(argv[1]);
    if (run_cpu_s < 0) {
      std::fprintf(stderr, "headless_start: %s did not end at its first key wait\n", argv[1]);
      return 1;
    }
    cpu_s += run_cpu_s;
  }
  const double wall_s =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("headless start to the first key wait: CPU %.2f ms, wall %.2f ms (mean of %d)\n",
              1000 * cpu_s / runs, 1000 * wall_s / runs, runs);
  return 0;
}
