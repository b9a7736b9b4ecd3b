// A DDE server for tests: serves a service on any topic and writes every execute it
// receives to a file, one line each, bytes C-escaped (so the NUL at the end shows as \x00).
// With --stuck it takes the first execute and then never answers, like a hung server.
//
//   dde_recording_server SERVICE RECORD_FILE [--stuck]

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/dde/ddeml.h"
#include "platform/trace/c_escape.h"

namespace {

std::string gRecord;
bool gStuck = false;

w16::HDDEDATA Callback(w16::UINT type, w16::UINT, w16::HCONV, w16::HSZ, w16::HSZ, w16::HDDEDATA data, w16::DWORD,
                       w16::DWORD) {
  if (type == w16::XTYP_CONNECT) return reinterpret_cast<w16::HDDEDATA>(std::uintptr_t{1});
  if (type != w16::XTYP_EXECUTE) return nullptr;
  std::ofstream(gRecord, std::ios::app) << w16::CEscape(w16::DdeGetData(data, 0xffffffff, 0)) << "\n";
  while (gStuck) ::pause();
  return reinterpret_cast<w16::HDDEDATA>(std::uintptr_t{w16::DDE_FACK});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: dde_recording_server SERVICE RECORD_FILE [--stuck]\n");
    return 2;
  }
  gRecord = argv[2];
  gStuck = argc > 3 && std::strcmp(argv[3], "--stuck") == 0;
  w16::DWORD instance = 0;
  if (w16::DdeInitialize(&instance, Callback, 0, 0) != w16::DMLERR_NO_ERROR) return 1;
  const w16::HSZ service = w16::DdeCreateStringHandle(instance, argv[1], w16::CP_WINANSI);
  if (!w16::DdeNameService(instance, service, nullptr, w16::DNS_REGISTER)) {
    std::fprintf(stderr, "dde_recording_server: cannot register %s\n", argv[1]);
    return 1;
  }
  while (w16::DdeServeEvents(instance, -1)) {
  }
  return 0;
}
