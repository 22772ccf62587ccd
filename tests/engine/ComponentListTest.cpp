/*
 * Fills engine::ComponentList with numbered components and compares what it holds, and what it
 * destroys, with plain vectors of ints. Each component writes its number into the fixture's
 * destroyed vector as it dies, so that vector records both which ones went and in which order. It
 * must outlive the lists, which is why they are locals of the tests and it is a member of the
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"

namespace {

/// Notes its number when destroyed, so a test sees which components went and in what order.
class Numbered : public engine::Component {
  public:
    Numbered(int number, std::vector<int>& destroyed) : number(number), destroyed_(destroyed) {}
    ~Numbered() override { destroyed_.push_back(number); }
    const int number;

  private:
    std::vector<int>& destroyed_;
};

class ComponentListTest : public ::testing::Test {
  protected:
    void Fill(engine::ComponentList& list, int count) {
        for (int i = 0; i < count; ++i) {
            list.push_back(engine::Component::Make<Numbered>(i, destroyed));
        }
    }
    static std::vector<int> Numbers(const engine::ComponentList& list) {
        std::vector<int> out;
        for (const auto& c : list) {
            // The cast is unchecked and holds because Fill and the tests put nothing but Numbered
            // into these lists.
            out.push_back(static_cast<const Numbered&>(*c).number);
        }
        return out;
    }
    static std::vector<int> Upto(int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(i);
        }
        return out;
    }
    std::vector<int> destroyed;
};

// One held in place, then the move to the heap, then the heap growing: order must survive each.
TEST_F(ComponentListTest, KeepsTheOrderOfAddingAndRemovingAcrossEveryGrowth) {
    struct Case {
        int count;
        int erased;
    };
    // The pairs remove the first, a middle or the last entry at different sizes. {1, 0} empties
    // the list, so the add that follows also shows that an emptied list can be used again.
    for (const Case& c : std::vector<Case>{{1, 0}, {2, 0}, {2, 1}, {4, 2}, {5, 4}, {5, 0}, {9, 4}, {9, 8}}) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", erased " + std::to_string(c.erased));
        // The list of the previous round died at the end of the loop body and left its numbers
        // here.
        destroyed.clear();
        engine::ComponentList list;
        Fill(list, c.count);
        EXPECT_EQ(Numbers(list), Upto(c.count));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(static_cast<const Numbered&>(*list[static_cast<size_t>(i)]).number, i);
        }

        list.erase(list.begin() + c.erased);
        std::vector<int> rest = Upto(c.count);
        rest.erase(rest.begin() + c.erased);
        EXPECT_EQ(Numbers(list), rest);
        // Closing the gap must move the later entries without destroying them, so just one number
        // may appear.
        EXPECT_EQ(destroyed, std::vector<int>{c.erased}) << "the erased one only";
        EXPECT_EQ(list.empty(), rest.empty());

        list.push_back(engine::Component::Make<Numbered>(100, destroyed));
        rest.push_back(100);
        EXPECT_EQ(Numbers(list), rest) << "an add after a removal goes last";
    }
}

TEST_F(ComponentListTest, DestroysItsComponentsFirstToLast) {
    for (int count : {1, 3, 6}) {
        SCOPED_TRACE("count " + std::to_string(count));
        destroyed.clear();
        {
            engine::ComponentList list;
            Fill(list, count);
            list.clear();
            EXPECT_EQ(destroyed, Upto(count)) << "cleared";
            EXPECT_TRUE(list.empty());
            Fill(list, count);
        }
        // With a count of 3 the record must read 0, 1, 2, 0, 1, 2: once from clear() and once from
        // the end of the inner block, which also shows that a cleared list can be refilled.
        std::vector<int> twice = Upto(count);
        twice.insert(twice.end(), twice.begin(), twice.end());
        EXPECT_EQ(destroyed, twice) << "and again when the list goes";
    }
}

}  // namespace
