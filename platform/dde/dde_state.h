#pragma once
// What the DDE calls of one process keep: instances, and the string handles, data handles,
// conversations and services that belong to them. Handles are table entries, so a stale
// or made-up handle is found missing rather than followed.

#include <map>
#include <string>
#include <vector>

#include "platform/dde/dde_wire.h"
#include "platform/dde/ddeml.h"
#include "platform/gdi/handle_table.h"

namespace w16::dde_state {

struct Instance {
  PFNCALLBACK callback = nullptr;
  DWORD commands = 0;
};

struct StringEntry {
  DWORD instance = 0;
  std::string text;
};

struct DataEntry {
  DWORD instance = 0;
  std::string bytes;
};

struct Conversation {
  DWORD instance = 0;
  int fd = -1;
  bool server = false;        // the server's side of a client's connection
  bool connected = false;     // server side: the connect frame was accepted
  std::string service;
  std::string topic;
  dde_wire::FrameReader reader;  // server side
  dde_wire::Clock::time_point lastHeard{};  // server side: when the client came or last sent bytes
  bool closing = false;  // server side: to be ended after the current round
  DWORD peer = 0;        // server side: the client's process id
};

struct Listener {
  DWORD instance = 0;
  int fd = -1;
  std::string service;
  std::string path;
  bool ownsPath = false;  // made here, so removed here; a handed-over socket is its manager's
  int lockFd = -1;        // held while serving: two servers starting at once never both bind
};

struct State {
  DWORD nextInstance = 1;
  std::map<DWORD, Instance> instances;
  HandleTable<StringEntry> strings{0x5000000};
  HandleTable<DataEntry> data{0x6000000};
  HandleTable<Conversation> conversations{0x7000000};
  std::vector<HCONV> open;  // every conversation, for the server's wait and the sweeps
  std::vector<Listener> listeners;
};

State& Get();

Instance* FindInstance(DWORD instance);
// The text of a string handle of the instance, or nullptr.
const std::string* StringOf(DWORD instance, HSZ hsz);

HCONV AddConversation(Conversation conversation);
Conversation* FindConversation(HCONV conv);
// Closes the socket and forgets the conversation.
void CloseConversation(HCONV conv);

}  // namespace w16::dde_state
