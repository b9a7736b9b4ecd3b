// Sends each argument as one execute to PROGMAN, each in a conversation of its own as the
// installer does; exit code 0 when every one was acknowledged, 1 when one was not, 2 when
// no conversation could be made. The tests' installer in another process.

#include <cstdio>
#include <string>

#include "platform/dde/ddeml.h"

namespace {

w16::HDDEDATA Callback(w16::UINT, w16::UINT, w16::HCONV, w16::HSZ, w16::HSZ, w16::HDDEDATA, w16::DWORD, w16::DWORD) {
  return nullptr;
}

// 0 acknowledged, 1 not, 2 no conversation.
int Execute(const std::string& text) {
  w16::DWORD instance = 0;
  if (w16::DdeInitialize(&instance, Callback, w16::CBF_FAIL_ALLSVRXACTIONS, 0) != w16::DMLERR_NO_ERROR) return 2;
  const w16::HSZ name = w16::DdeCreateStringHandle(instance, "PROGMAN", w16::CP_WINANSI);
  const w16::HCONV conv = w16::DdeConnect(instance, name, name, nullptr);
  w16::DdeFreeStringHandle(instance, name);
  int result = 2;
  if (conv) {
    const std::string data = text + '\0';
    result = w16::DdeClientTransaction(data.data(), static_cast<w16::DWORD>(data.size()), conv, nullptr, 0,
                                       w16::XTYP_EXECUTE, 1000, nullptr)
                 ? 0
                 : 1;
    w16::DdeDisconnect(conv);
  }
  w16::DdeUninitialize(instance);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  int worst = 0;
  for (int i = 1; i < argc; ++i) {
    const int result = Execute(argv[i]);
    if (result != 0) std::fprintf(stderr, "dde_execute: %s: %s\n", argv[i], result == 1 ? "not done" : "no server");
    if (result > worst) worst = result;
  }
  return worst;
}
