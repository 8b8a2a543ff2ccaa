#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tipper {

/// A growable array that keeps its storage when cleared, for the recycling
/// list's bookkeeping: a frame of scrolling allocates nothing once it has grown.
/// Reads out of range give T's default value.
template <class T>
class SmallList {
 public:
  /// The smallest storage a first addition makes room for.
  static constexpr size_t kMinCapacity = 64;

  int Count = 0;

  T& operator[](int index) { return data_.at(static_cast<size_t>(index)); }
  const T& operator[](int index) const { return data_.at(static_cast<size_t>(index)); }

  void Add(T item) {
    Grow();
    data_[static_cast<size_t>(Count++)] = std::move(item);
  }
  void AddStart(T item) { Insert(std::move(item), 0); }
  void Insert(T item, int index) {
    if (index < 0 || index > Count) return;
    Grow();
    for (int i = Count; i > index; --i) data_[i] = std::move(data_[i - 1]);
    data_[static_cast<size_t>(index)] = std::move(item);
    ++Count;
  }
  void RemoveAt(int index) {
    if (index < 0 || index >= Count) return;
    for (int i = index; i < Count - 1; ++i) data_[i] = std::move(data_[i + 1]);
    data_[static_cast<size_t>(--Count)] = T{};
  }
  bool Remove(const T& item) {
    for (int i = 0; i < Count; ++i) {
      if (data_[i] == item) {
        RemoveAt(i);
        return true;
      }
    }
    return false;
  }
  T RemoveStart() {
    T item = First();
    RemoveAt(0);
    return item;
  }
  T RemoveEnd() {
    T item = Last();
    RemoveAt(Count - 1);
    return item;
  }
  bool Contains(const T& item) const {
    return std::find(data_.begin(), data_.begin() + Count, item) != data_.begin() + Count;
  }
  T First() const { return Count > 0 ? data_[0] : T{}; }
  T Last() const { return Count > 0 ? data_[static_cast<size_t>(Count - 1)] : T{}; }
  void Clear() {
    for (int i = 0; i < Count; ++i) data_[i] = T{};
    Count = 0;
  }
  size_t capacity() const { return data_.size(); }

 private:
  void Grow() {
    if (static_cast<size_t>(Count) < data_.size()) return;
    data_.resize(std::max(kMinCapacity, data_.size() * 2));
  }
  std::vector<T> data_;
};

}  // namespace tipper
