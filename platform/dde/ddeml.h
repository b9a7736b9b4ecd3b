#pragma once
// DDE management: conversations between programs of one user and one w16 root, each a
// connection to a Unix-domain socket that the server registers for its service name.
// A client's calls never wait longer than the transaction's time-out for a server that is
// absent, dead, stuck or slow.

#include <signal.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gdi/types.h"

namespace w16 {

struct HSZ__ {};
using HSZ = HSZ__*;
struct HCONV__ {};
using HCONV = HCONV__*;
struct HDDEDATA__ {};
using HDDEDATA = HDDEDATA__*;
struct CONVCONTEXT;

using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                 DWORD data1, DWORD data2);

constexpr UINT DMLERR_NO_ERROR = 0;
constexpr UINT DMLERR_DLL_USAGE = 0x4004;
constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
constexpr UINT DMLERR_NO_CONV_ESTABLISHED = 0x400a;
constexpr UINT DMLERR_SYS_ERROR = 0x400f;

constexpr DWORD CBF_FAIL_ALLSVRXACTIONS = 0x0003f000;
constexpr int CP_WINANSI = 1004;

constexpr UINT XCLASS_BOOL = 0x1000;
constexpr UINT XCLASS_FLAGS = 0x4000;
constexpr UINT XTYPF_NOBLOCK = 0x0002;
constexpr UINT XTYP_CONNECT = 0x0060 | XCLASS_BOOL | XTYPF_NOBLOCK;  // 0x1062
constexpr UINT XTYP_EXECUTE = 0x0050 | XCLASS_FLAGS;                 // 0x4050
constexpr UINT XTYP_DISCONNECT = 0x00c0 | XTYPF_NOBLOCK;             // 0x00c2

constexpr UINT DNS_REGISTER = 0x0001;
constexpr UINT DNS_UNREGISTER = 0x0002;

constexpr WORD DDE_FACK = 0x8000;
constexpr WORD DDE_FBUSY = 0x4000;
constexpr WORD DDE_FNOTPROCESSED = 0x0000;

constexpr DWORD TIMEOUT_ASYNC = 0xffffffff;
// The data length that marks a transaction's data argument as a data handle.
constexpr DWORD kDataIsHandle = 0xffffffff;

UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD commands, DWORD reserved);
BOOL DdeUninitialize(DWORD instance);

// Names are compared without regard to ASCII case. Only CP_WINANSI is known.
HSZ DdeCreateStringHandle(DWORD instance, std::string_view text, int codePage);
BOOL DdeFreeStringHandle(DWORD instance, HSZ hsz);
// The handle's text cut to size - 1 characters; empty for a bad handle.
std::string DdeQueryString(DWORD instance, HSZ hsz, std::size_t size, int codePage);

// A conversation with the server of the service on the topic; 0 when none answers within
// the same time as a transaction's time-out (1000 ms), or the server refuses the topic.
HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, const CONVCONTEXT* context);
BOOL DdeDisconnect(HCONV conv);

// A copy of size bytes of data from offset on. The handle belongs to the instance until
// it is freed, handed to a transaction, or the instance ends.
HDDEDATA DdeCreateDataHandle(DWORD instance, const void* data, DWORD size, DWORD offset, HSZ item, UINT format,
                             UINT flags);
// Up to maxSize bytes of the handle's data from offset on; empty for a bad handle.
std::string DdeGetData(HDDEDATA data, DWORD maxSize, DWORD offset);
BOOL DdeFreeDataHandle(HDDEDATA data);

// XTYP_EXECUTE only: size kDataIsHandle makes `data` a data handle (which the call frees),
// else it points at size bytes. Waits at most timeoutMs for the server's answer. Returns a
// non-zero value when the server acknowledged with DDE_FACK; *result gets the answer's
// flags (DDE_FACK, DDE_FBUSY or DDE_FNOTPROCESSED) when it is given.
HDDEDATA DdeClientTransaction(const void* data, DWORD size, HCONV conv, HSZ item, UINT format, UINT type,
                              DWORD timeoutMs, DWORD* result);

// Registers (DNS_REGISTER) or withdraws (DNS_UNREGISTER) the instance as the server of a
// service; a non-zero value on success. Registering fails when another live server holds
// the service. A listening socket for the service handed over by the service manager
// (LISTEN_FDS) is taken over instead of making a new one.
HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ reserved, UINT command);

// Not of the platform: a server without a message loop serves here. Waits up to timeoutMs
// (-1: no limit) for clients, then delivers what arrived to the callback (XTYP_CONNECT,
// XTYP_EXECUTE, XTYP_DISCONNECT). False when the instance serves no service. With waitMask,
// the wait runs under that signal mask, so a server that blocks its stop signals outside the
// wait cannot miss one that arrives just before it.
bool DdeServeEvents(DWORD instance, int timeoutMs, const sigset_t* waitMask = nullptr);

// Not of the platform: the process id of the client at the other end of a server's
// conversation; 0 for none. A server keeps what lasts across one client's conversations by it.
DWORD DdeClientProcess(HCONV conv);

// Not of the platform: the socket a service of this user and w16 root listens at; empty
// when the private folder cannot be made.
std::string DdeServiceSocketPath(std::string_view service);

}  // namespace w16
