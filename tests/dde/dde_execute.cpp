// Sends each argument as one execute to PROGMAN, each in a conversation of its own as the
// installer does; exit code 0 when every one was acknowledged, 1 when one was not, 2 when
// no conversation could be made. The tests' installer in another process.

#include <cstdio>

#include "platform/dde/dde_execute_once.h"

int main(int argc, char** argv) {
  int worst = 0;
  for (int i = 1; i < argc; ++i) {
    const auto outcome = w16::DdeExecuteOnce("PROGMAN", argv[i], 1000);
    const int result = outcome == w16::ExecuteOutcome::Done ? 0 : outcome == w16::ExecuteOutcome::NotDone ? 1 : 2;
    if (result != 0) std::fprintf(stderr, "dde_execute: %s: %s\n", argv[i], result == 1 ? "not done" : "no server");
    if (result > worst) worst = result;
  }
  return worst;
}
