#include "gameplay/MaterialList.h"

#include <stdexcept>
#include <string>

void MaterialList::push_back(const std::shared_ptr<engine::Material>& material) {
    // A handle is copied only for a new run: a tile of a colour already listed adds a count.
    if (runs_.empty() || runs_.back().material != material) {
        runs_.push_back({material, 0});
    }
    ++runs_.back().count;
    ++size_;
}

const std::shared_ptr<engine::Material>& MaterialList::operator[](size_t index) const {
    if (index >= size_) {
        throw std::out_of_range("material list index " + std::to_string(index) + " of " +
                                std::to_string(size_));
    }
    for (const Run& run : runs_) {
        if (index < run.count) {
            return run.material;
        }
        index -= run.count;
    }
    return runs_.back().material;  // not reached: the runs add up to size_
}
