#pragma once
// Handles as numbers standing for table entries: a stale or made-up handle is found
// missing instead of being followed. Numbers are never 0 and never reused.

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace w16 {

template <typename Object>
class HandleTable {
 public:
  // Each kind of handle numbers from its own `first` (far apart: 0x1000000, 0x2000000, ...),
  // so a DC passed as a pen is not found either.
  explicit HandleTable(std::uintptr_t first) : next_(first) {}

  template <typename Handle>
  Handle Add(Object object) {
    const std::uintptr_t key = next_;
    next_ += kStep;
    objects_.emplace(key, std::move(object));
    return reinterpret_cast<Handle>(key);
  }

  template <typename Handle>
  Object* Find(Handle handle) {
    auto it = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == objects_.end() ? nullptr : &it->second;
  }

  template <typename Handle>
  bool Remove(Handle handle) {
    return objects_.erase(reinterpret_cast<std::uintptr_t>(handle)) != 0;
  }

  // Removes every object the predicate holds true for.
  template <typename Predicate>
  void RemoveIf(Predicate predicate) {
    std::erase_if(objects_, [&](const auto& entry) { return predicate(entry.second); });
  }

 private:
  // Steps of 4 leave the low bits free, like the platform's own handles.
  static constexpr std::uintptr_t kStep = 4;
  std::unordered_map<std::uintptr_t, Object> objects_;
  std::uintptr_t next_;
};

}  // namespace w16
