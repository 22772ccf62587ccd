#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/Material.h"

/// A list of materials that keeps a run of one material as a single entry: the board's 420 tiles
/// of one colour share a material, and a list of 420 equal handles would cost the start two pages.
class MaterialList {
    struct Run {
        std::shared_ptr<engine::Material> material;
        size_t count = 0;
    };

  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<engine::Material>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const { return run_->material; }
        pointer operator->() const { return &run_->material; }
        const_iterator& operator++() {
            if (++within_ == run_->count) {
                ++run_;
                within_ = 0;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return run_ == other.run_ && within_ == other.within_;
        }

      private:
        friend class MaterialList;
        explicit const_iterator(const Run* run) : run_(run) {}
        const Run* run_ = nullptr;
        size_t within_ = 0;
    };

    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    void push_back(const std::shared_ptr<engine::Material>& material);
    const std::shared_ptr<engine::Material>& operator[](size_t index) const;
    const_iterator begin() const { return const_iterator(runs_.data()); }
    const_iterator end() const { return const_iterator(runs_.data() + runs_.size()); }

    /// Calls f once for each distinct run, so that a recolouring touches a shared material once.
    template <class F>
    void ForEachRun(F&& f) const {
        for (const Run& run : runs_) {
            f(run.material);
        }
    }

  private:
    std::vector<Run> runs_;
    size_t size_ = 0;
};
