#pragma once
// One descriptor for the process wait that is readable while host input may be waiting:
// when the display connection has unread data, or when input has already been read off the
// connection into the host library's queue and not yet taken (which the connection alone
// would no longer show).

namespace w16 {

class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  int Descriptor() const { return epoll_; }
  // Also wake when this descriptor (the display connection) is readable.
  void Watch(int fd);
  // Input is queued: keep the descriptor readable until Clear.
  void Raise();
  void Clear();

 private:
  int epoll_ = -1;
  int queued_ = -1;  // an eventfd
  int watched_ = -1;
};

}  // namespace w16
