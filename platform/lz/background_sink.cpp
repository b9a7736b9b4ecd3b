/*
 * Passes written bytes to another sink through two buffers that the caller and one worker thread
 * exchange. The caller alone touches filling_; writing_ belongs to the worker while handed_ is
 * true. The flags change under mutex_, and changed_ announces each change to the other side.
 */
#include "platform/lz/background_sink.h"

#include <algorithm>

#include "platform/kernel/quiet_thread.h"

namespace w16 {

BackgroundSink::BackgroundSink(ByteSink& inner) : inner_(inner) {
  filling_.reserve(kChunk);
  writing_.reserve(kChunk);
  thread_ = StartQuietThread([this] { Run(); });
}

BackgroundSink::~BackgroundSink() { Finish(); }

bool BackgroundSink::Write(const std::uint8_t* data, std::size_t size) {
  // Without a running thread, also after Finish, the bytes go directly to the inner sink.
  if (!thread_.joinable()) {
    if (!failed_ && !inner_.Write(data, size)) failed_ = true;
    return !failed_;
  }
  std::unique_lock lock(mutex_);
  if (failed_) return false;
  lock.unlock();
  while (size > 0) {
    const std::size_t take = std::min(size, kChunk - filling_.size());
    filling_.insert(filling_.end(), data, data + take);
    data += take;
    size -= take;
    if (filling_.size() == kChunk) {
      lock.lock();
      HandOver(lock);
      if (failed_) return false;
      lock.unlock();
    }
  }
  return true;
}

bool BackgroundSink::Finish() {
  if (!thread_.joinable()) return !failed_;
  {
    std::unique_lock lock(mutex_);
    if (!filling_.empty()) HandOver(lock);
    finished_ = true;
  }
  changed_.notify_all();
  thread_.join();
  return !failed_;
}

void BackgroundSink::HandOver(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !handed_; });
  // Swapping keeps the reserved storage of both buffers in use and copies no bytes.
  filling_.swap(writing_);
  filling_.clear();
  handed_ = true;
  changed_.notify_all();
}

void BackgroundSink::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return handed_ || finished_; });
    // handed_ is tested before leaving, so a last chunk handed over just before finished_ was set
    // is still written.
    if (!handed_) return;
    // The slow write runs unlocked, so the caller can go on filling meanwhile.
    lock.unlock();
    // A failed write is not retried; the rest is dropped and the maker told at its next write.
    const bool ok = failed_ || inner_.Write(writing_.data(), writing_.size());
    lock.lock();
    if (!ok) failed_ = true;
    handed_ = false;
    changed_.notify_all();
  }
}

}  // namespace w16
