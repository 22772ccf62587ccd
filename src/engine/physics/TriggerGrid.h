#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

/// A uniform grid over boxes numbered 0..n-1: tells which boxes a query box may reach without
/// looking at the others. Boxes outside the grid's extent sit in an overflow list that every
/// query reads; when it grows the owner rebuilds the grid around all boxes. A box that moves
/// leaves its cells for a list of moving boxes that every query reads too, so that one moving
/// step after step costs nothing here; once it has stood still for a round it is filed again.
class TriggerGrid {
  public:
    /// Sizes the cells to the boxes (their mean extent) and files every box but the moving ones.
    void Rebuild(const std::vector<Bounds>& boxes);
    bool built() const { return built_; }
    /// True when so many boxes overflowed that queries would read a long list.
    bool crowded() const { return overflow_.size() > 16 + spans_.size() / 8; }

    void Insert(int id, const Bounds& box);
    void Erase(int id);
    /// The box moved: it joins the moving list until a round passes without a move.
    void Move(int id);
    /// Ends a round: every moving box that did not move in it is filed where boxOf(id) says.
    template <class BoxOf>
    void Settle(BoxOf boxOf) {
        for (size_t i = moving_.size(); i-- > 0;) {
            const int id = moving_[i];
            Span& span = spans_[static_cast<size_t>(id)];
            if (span.movedRound == round_) {
                continue;
            }
            moving_[i] = moving_.back();
            moving_.pop_back();
            span = Span{};
            Insert(id, boxOf(id));
        }
        ++round_;
    }
    /// The box numbered from is now numbered to (to was erased before).
    void Renumber(int from, int to);

    /// Calls visit(id) once for every box filed in a cell the query reaches (a superset of the
    /// boxes it overlaps).
    template <class Visit>
    void ForEachNear(const Bounds& query, Visit visit) {
        ++stamp_;
        for (int id : overflow_) {
            VisitOnce(id, visit);
        }
        for (int id : moving_) {
            VisitOnce(id, visit);
        }
        Span span;
        if (!SpanOf(query, span)) {
            return;
        }
        for (int z = span.z0; z <= span.z1; ++z) {
            for (int y = span.y0; y <= span.y1; ++y) {
                for (int x = span.x0; x <= span.x1; ++x) {
                    for (int id : cells_[CellIndex(x, y, z)]) {
                        VisitOnce(id, visit);
                    }
                }
            }
        }
    }

  private:
    struct Span {
        int x0 = 0, y0 = 0, z0 = 0, x1 = -1, y1 = -1, z1 = -1;
        bool overflow = false;
        bool moving = false;
        uint32_t movedRound = 0;
    };

    template <class Visit>
    void VisitOnce(int id, Visit& visit) {
        auto& seen = seen_[static_cast<size_t>(id)];
        if (seen != stamp_) {
            seen = stamp_;
            visit(id);
        }
    }
    /// The cells a box reaches, clamped to the grid; false when it reaches none.
    bool SpanOf(const Bounds& box, Span& span) const;
    /// Whether the box lies within the grid's extent.
    bool Contains(const Bounds& box) const;
    size_t CellIndex(int x, int y, int z) const { return static_cast<size_t>((z * ny_ + y) * nx_ + x); }
    void Track(int id);

    bool built_ = false;
    Bounds extent_{};
    float cell_ = 1;
    int nx_ = 0, ny_ = 0, nz_ = 0;
    std::vector<std::vector<int>> cells_;
    std::vector<int> overflow_;
    std::vector<int> moving_;
    uint32_t round_ = 0;
    std::vector<Span> spans_;  // by box id
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
};

}  // namespace engine
