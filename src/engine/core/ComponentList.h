#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Component;

/// The components an object owns, in the order they were added. Most objects (a board's tiles)
/// have one, which is kept in place: such an object allocates no list. More move to the heap.
/// Iterators are plain pointers to the owning handles, so a caller reads it like a vector.
class ComponentList {
  public:
    using value_type = std::unique_ptr<Component>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    ComponentList();
    ~ComponentList();
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const value_type& operator[](size_t index) const { return data()[index]; }

    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }

    void push_back(value_type component);
    /// Keeps the order of the rest.
    void erase(const_iterator at);
    /// Destroys the components first to last.
    void clear();

  private:
    bool inPlace() const { return capacity_ == 0; }
    value_type* data() { return inPlace() ? &one_ : many_; }
    const value_type* data() const { return inPlace() ? &one_ : many_; }
    void Grow();

    union {
        value_type one_;    // while capacity_ is 0
        value_type* many_;  // an array of capacity_ handles
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
};

}  // namespace engine
