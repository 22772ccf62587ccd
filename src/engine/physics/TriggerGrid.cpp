/*
 * Files box ids in a uniform grid so that a query reads only the cells it reaches. Rebuild sizes
 * the cells and files the boxes through Insert; after that Insert, Erase, Move and Renumber change
 * one id at a time. Each id's Span records where the id is filed (a range of cells, the overflow
 * list or the moving list), and Erase and Renumber follow that record alone. So a span and the
 * lists must change together, or stale ids stay behind.
 */
#include "engine/physics/TriggerGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinCell = 1e-3f;
// Enough cells for a sparse board, never so many that an empty one costs more than its boxes.
constexpr double kCellsPerBox = 4;

// Clamping puts a value on the far face into the last cell: with origin 0, cell 1 and count 4, the
// value 4 floors to 4 and becomes 3.
int CellOf(float value, float origin, float cell, int count) {
    const int i = static_cast<int>(std::floor((value - origin) / cell));
    return std::clamp(i, 0, count - 1);
}

}  // namespace

void TriggerGrid::Rebuild(const std::vector<Bounds>& boxes) {
    built_ = true;
    cells_.clear();
    overflow_.clear();
    // Moving boxes stay in their list: where they are now says nothing of where the grid is needed.
    std::erase_if(moving_, [&](int id) { return static_cast<size_t>(id) >= boxes.size(); });
    spans_.resize(boxes.size());
    // Spans of unmoving boxes point into the lists just cleared, so they are reset; moving ones
    // still match moving_.
    for (Span& span : spans_) {
        if (!span.moving) {
            span = Span{};
        }
    }
    seen_.assign(boxes.size(), 0);
    bool any = false;
    double meanExtent = 0;
    size_t filed = 0;
    for (size_t id = 0; id < boxes.size(); ++id) {
        if (spans_[id].moving) {
            continue;
        }
        const Bounds& b = boxes[id];
        // The first box replaces the old extent, so a rebuild can shrink the grid.
        extent_ = any ? Bounds::Union(extent_, b) : b;
        any = true;
        const Vec3 size = b.max - b.min;
        meanExtent += std::max({size.x, size.y, size.z});
        ++filed;
    }
    // With no cells, SpanOf fails and later inserts go to the overflow list.
    if (!any) {
        nx_ = ny_ = nz_ = 0;
        return;
    }
    // The floor keeps the divisions by cell_ finite when all boxes are points.
    cell_ = std::max(kMinCell, static_cast<float>(meanExtent / static_cast<double>(filed)));
    const Vec3 size = extent_.max - extent_.min;
    auto count = [&](float length) { return std::max(1, static_cast<int>(std::ceil(length / cell_))); };
    // Ten boxes allow 104 cells: a 10 × 10 × 2 grid (200) is too fine, and one doubling makes it 5
    // × 5 × 1.
    const double limit = kCellsPerBox * static_cast<double>(filed) + 64;
    while (static_cast<double>(count(size.x)) * count(size.y) * count(size.z) > limit) {
        cell_ *= 2;
    }
    nx_ = count(size.x);
    ny_ = count(size.y);
    nz_ = count(size.z);
    cells_.resize(static_cast<size_t>(nx_) * static_cast<size_t>(ny_) * static_cast<size_t>(nz_));
    for (size_t id = 0; id < boxes.size(); ++id) {
        if (!spans_[id].moving) {
            Insert(static_cast<int>(id), boxes[id]);
        }
    }
}

bool TriggerGrid::Contains(const Bounds& box) const {
    return box.min.x >= extent_.min.x && box.min.y >= extent_.min.y && box.min.z >= extent_.min.z &&
           box.max.x <= extent_.max.x && box.max.y <= extent_.max.y && box.max.z <= extent_.max.z;
}

bool TriggerGrid::SpanOf(const Bounds& box, Span& span) const {
    if (cells_.empty() || !box.Overlaps(extent_)) {
        return false;
    }
    span.x0 = CellOf(box.min.x, extent_.min.x, cell_, nx_);
    span.y0 = CellOf(box.min.y, extent_.min.y, cell_, ny_);
    span.z0 = CellOf(box.min.z, extent_.min.z, cell_, nz_);
    span.x1 = CellOf(box.max.x, extent_.min.x, cell_, nx_);
    span.y1 = CellOf(box.max.y, extent_.min.y, cell_, ny_);
    span.z1 = CellOf(box.max.z, extent_.min.z, cell_, nz_);
    return true;
}

void TriggerGrid::Track(int id) {
    const auto index = static_cast<size_t>(id);
    if (index >= spans_.size()) {
        spans_.resize(index + 1);
        seen_.resize(index + 1, 0);
    }
}

// The id must not be filed already: its old span is overwritten here, not followed.
void TriggerGrid::Insert(int id, const Bounds& box) {
    Track(id);
    Span& span = spans_[static_cast<size_t>(id)];
    span = Span{};
    // A box partly outside would be clamped into border cells, and a query beyond the extent reads
    // no cells and would miss it.
    if (!Contains(box) || !SpanOf(box, span)) {
        span = Span{};
        span.overflow = true;
        overflow_.push_back(id);
        return;
    }
    for (int z = span.z0; z <= span.z1; ++z) {
        for (int y = span.y0; y <= span.y1; ++y) {
            for (int x = span.x0; x <= span.x1; ++x) {
                cells_[CellIndex(x, y, z)].push_back(id);
            }
        }
    }
}

// An id that is filed nowhere has an empty range (x1 = -1), so the loops do nothing.
void TriggerGrid::Erase(int id) {
    Span& span = spans_[static_cast<size_t>(id)];
    if (span.overflow) {
        std::erase(overflow_, id);
    }
    if (span.moving) {
        std::erase(moving_, id);
    }
    for (int z = span.z0; z <= span.z1; ++z) {
        for (int y = span.y0; y <= span.y1; ++y) {
            for (int x = span.x0; x <= span.x1; ++x) {
                std::erase(cells_[CellIndex(x, y, z)], id);
            }
        }
    }
    span = Span{};
}

void TriggerGrid::Move(int id) {
    Span& span = spans_[static_cast<size_t>(id)];
    if (!span.moving) {
        // Erase resets the span, so the moving flag can only be set after it.
        Erase(id);
        span.moving = true;
        moving_.push_back(id);
    }
    // A box last moved in round 5 survives the Settle that ends round 5 and is filed by the one
    // ending round 6.
    span.movedRound = round_;
}

// The two numbers must differ, as the last step empties from's span.
void TriggerGrid::Renumber(int from, int to) {
    Track(to);
    const Span span = spans_[static_cast<size_t>(from)];
    auto rename = [&](std::vector<int>& list) { std::replace(list.begin(), list.end(), from, to); };
    if (span.overflow) {
        rename(overflow_);
    }
    if (span.moving) {
        rename(moving_);
    }
    for (int z = span.z0; z <= span.z1; ++z) {
        for (int y = span.y0; y <= span.y1; ++y) {
            for (int x = span.x0; x <= span.x1; ++x) {
                rename(cells_[CellIndex(x, y, z)]);
            }
        }
    }
    spans_[static_cast<size_t>(to)] = span;
    spans_[static_cast<size_t>(from)] = Span{};
}

}  // namespace engine
