/*
 * Hands out file names lazily: the first Pop finds the smallest in one linear pass, the second
 * sorts what is left, and later ones only step forward.
 */
#include "engine/data/NaturalNameQueue.h"

#include <algorithm>

#include "engine/data/Resources.h"

namespace engine {

namespace {
std::string_view Stem(std::string_view fileName) {
    return fileName.substr(0, fileName.rfind('.'));
}
}  // namespace

bool NaturalNameQueue::Less(std::string_view a, std::string_view b) {
    std::string_view stemA = Stem(a), stemB = Stem(b);
    if (NaturalLess(stemA, stemB)) {
        return true;
    }
    // Level2.json and Level2.txt tie on the stem, so the whole name puts .json first.
    return !NaturalLess(stemB, stemA) && a < b;
}

std::string NaturalNameQueue::Pop() {
    auto rest = names_.begin() + static_cast<std::ptrdiff_t>(next_);
    if (next_ == 0 && !ordered_) {
        std::iter_swap(rest, std::min_element(rest, names_.end(), &Less));
    } else if (!ordered_) {
        std::sort(rest, names_.end(), &Less);
        ordered_ = true;
    }
    return std::move(names_[next_++]);
}

}  // namespace engine
