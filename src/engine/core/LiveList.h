#pragma once

#include <algorithm>
#include <vector>

namespace engine {

class LiveListBase {
  public:
    virtual ~LiveListBase() = default;
};

/// The live (active and enabled) components of one type in a scene, in the order they went live.
/// Components add themselves when enabled and leave when disabled, which deactivation and
/// destruction both deliver, so per-frame lookups never walk the scene.
template <class T>
class LiveList : public LiveListBase {
  public:
    void Add(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) == items_.end()) {
            items_.push_back(&item);
        }
    }
    void Remove(T& item) { std::erase(items_, &item); }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

}  // namespace engine
