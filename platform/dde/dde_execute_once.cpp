/*
 * Runs one command from DdeInitialize to DdeUninitialize: the outcome stays NoServer until a
 * conversation opens, then the transaction's result decides between Done and NotDone.
 */
#include "platform/dde/dde_execute_once.h"

#include <string>

namespace w16 {

namespace {

// Serves nothing, but DdeInitialize turns down a null callback, so one has to be given.
HDDEDATA NoServerTransactions(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

}  // namespace

ExecuteOutcome DdeExecuteOnce(std::string_view service, std::string_view command, DWORD timeoutMs) {
  DWORD instance = 0;
  if (DdeInitialize(&instance, NoServerTransactions, CBF_FAIL_ALLSVRXACTIONS, 0) != DMLERR_NO_ERROR)
    return ExecuteOutcome::NoServer;
  const HSZ name = DdeCreateStringHandle(instance, service, CP_WINANSI);
  const HCONV conv = name ? DdeConnect(instance, name, name, nullptr) : nullptr;
  // The conversation holds its own copies of both texts, so the handle can go at once.
  if (name) DdeFreeStringHandle(instance, name);
  ExecuteOutcome outcome = ExecuteOutcome::NoServer;
  if (conv) {
    const std::string data = std::string(command) + '\0';
    const bool done = DdeClientTransaction(data.data(), static_cast<DWORD>(data.size()), conv, nullptr, 0,
                                           XTYP_EXECUTE, timeoutMs, nullptr) != nullptr;
    outcome = done ? ExecuteOutcome::Done : ExecuteOutcome::NotDone;
    DdeDisconnect(conv);
  }
  DdeUninitialize(instance);
  return outcome;
}

}  // namespace w16
