/* Runs one program as a user starts it and prints what it cost, on one line:
 *   wall_ms=... cpu_ms=... maxrss_kb=...
 * With --marker FILE it also notes the moment FILE appears (the program it launched has
 * started): the CPU the program had used by then and its resident memory and threads at
 * that moment, so that start-up and the wait that follows are told apart; with --end FILE
 * the wait ends when that file appears (the launched program is about to end), so the
 * program's own ending is not counted as waiting:
 *   ... startup_cpu_ms=... wait_cpu_ms=... marker_rss_kb=... marker_threads=...
 *
 *   measure [--marker FILE [--end FILE]] PROGRAM [ARGS...]
 */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* CPU time in ms so far: the scheduler's nanosecond count, else the clock ticks of
 * /proc/PID/stat (10 ms steps). */
static double ProcessCpuMs(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/schedstat", (int)pid);
  FILE* f = fopen(path, "r");
  unsigned long long ns = 0;
  if (f) {
    const int got = fscanf(f, "%llu", &ns);
    fclose(f);
    if (got == 1) return ns / 1e6;
  }
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  f = fopen(path, "r");
  if (!f) return -1;
  char buf[4096];
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = '\0';
  /* Fields after the command's closing parenthesis; utime and stime are 14 and 15. */
  char* p = strrchr(buf, ')');
  if (!p) return -1;
  unsigned long utime = 0, stime = 0;
  if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
  return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

static long StatusField(pid_t pid, const char* name) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  char line[256];
  long value = -1;
  size_t len = strlen(name);
  while (fgets(line, sizeof line, f)) {
    if (strncmp(line, name, len) == 0 && line[len] == ':') {
      value = atol(line + len + 1);
      break;
    }
  }
  fclose(f);
  return value;
}

int main(int argc, char** argv) {
  const char* marker = NULL;
  const char* end = NULL;
  int first = 1;
  if (argc > first + 1 && strcmp(argv[first], "--marker") == 0) {
    marker = argv[first + 1];
    first += 2;
  }
  if (marker && argc > first + 1 && strcmp(argv[first], "--end") == 0) {
    end = argv[first + 1];
    first += 2;
  }
  if (first >= argc) {
    fprintf(stderr, "usage: measure [--marker FILE] PROGRAM [ARGS...]\n");
    return 2;
  }
  const double start = Now();
  pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execvp(argv[first], argv + first);
    _exit(127);
  }
  double markerCpu = -1, endCpu = -1;
  long markerRss = -1, markerThreads = -1;
  int status = 0;
  struct rusage usage;
  for (;;) {
    const int watching = (marker && markerCpu < 0) || (end && endCpu < 0);
    pid_t done = wait4(pid, &status, watching ? WNOHANG : 0, &usage);
    if (done == pid) break;
    struct stat st;
    if (end && markerCpu >= 0 && endCpu < 0 && stat(end, &st) == 0) {
      endCpu = ProcessCpuMs(pid);
      continue;
    }
    if (marker && markerCpu < 0 && stat(marker, &st) == 0) {
      /* Let the launched program's start settle before looking. */
      usleep(200 * 1000);
      markerCpu = ProcessCpuMs(pid);
      markerRss = StatusField(pid, "VmRSS");
      markerThreads = StatusField(pid, "Threads");
      continue;
    }
    usleep(2000);
  }
  const double wall = Now() - start;
  const double cpu = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 +
                     usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
  printf("wall_ms=%.2f cpu_ms=%.2f maxrss_kb=%ld exit=%d", wall, cpu, usage.ru_maxrss,
         WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  if (marker)
    printf(" startup_cpu_ms=%.2f wait_cpu_ms=%.2f marker_rss_kb=%ld marker_threads=%ld", markerCpu,
           markerCpu < 0 ? -1 : (endCpu >= 0 ? endCpu : cpu) - markerCpu, markerRss, markerThreads);
  printf("\n");
  return 0;
}
