/*
 * Exercises ScrollViewEx on a small scene and checks which cells it shows, where they sit and how
 * scrolling moves the content, then checks the four UIRectExtensions setters. The fixture's Build
 * makes a view whose cells come from ListDelegate, and FillCells then lays them out. After that a
 * test moves the content or starts a scroll, and a harness step lets the view refresh before
 * anything is compared. Cells record the index bound to them and the delegate counts its
 * creations, which together tell a reused cell from a new one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/ScrollViewEx.h"
#include "framework/UIRectExtensions.h"
#include "support/Harness.h"

namespace zentik::framework {
namespace {

using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// Records the last index bound to it, with -1 meaning unbound, so a test can follow one cell
// object through reuse.
class TestCell : public engine::Component, public IScrollViewExCell {
  public:
    // The qualified call is needed: a plain sceneObject() here would call this override again
    // without end.
    engine::SceneObject& sceneObject() const override { return Component::sceneObject(); }
    void BindCellIndex(int32_t index) override { shown = index; }
    void UnBindCellIndex() override { shown = -1; }
    int32_t shown = -1;
};

// Supplies the view with cell sizes and new cells from a list the tests can replace between fills.
class ListDelegate : public IScrollViewDelegate {
  public:
    explicit ListDelegate(engine::Scene& scene) : scene_(scene) {}
    float GetScrollViewCellWidthOrHeightByIndex(int32_t index) override {
        // at() throws for an index outside the list, and a negative index becomes a huge size_t
        // and throws as well.
        return extents.at(static_cast<size_t>(index));
    }
    int32_t GetCellCounts() override { return static_cast<int32_t>(extents.size()); }
    IScrollViewExCell* CreateCell() override {
        ++created;
        engine::SceneObject* object = scene_.CreateObject("Cell" + std::to_string(created));
        object->AddComponent<RectTransform>();
        return object->AddComponent<TestCell>();
    }
    // Ten cells of 100 units; the parentheses matter, since braces would give two cells of 10 and
    // 100.
    std::vector<float> extents = std::vector<float>(10, 100);
    // Counts creations and never goes down, so an unchanged value across a move proves that cells
    // were reused.
    int created = 0;

  private:
    engine::Scene& scene_;
};

class ScrollViewExTest : public ::testing::Test {
  protected:
    /// A 200 × 300 view; content and view pivoted at the leading edge, so local 0 is the start.
    ScrollViewEx& Build(bool vertical = true, bool pool = false) {
        // Top centre for a vertical view, left centre for a horizontal one.
        Vec2 lead = vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f};
        engine::SceneObject* viewObject = harness.scene().CreateObject("View");
        auto* viewRect = viewObject->AddComponent<RectTransform>();
        viewRect->SetPivot(lead);
        viewRect->SetSizeDelta({200, 300});
        engine::SceneObject* contentObject = harness.scene().CreateObject("Content", viewObject);
        content = contentObject->AddComponent<RectTransform>();
        content->SetAnchors(lead, lead);
        content->SetPivot(lead);
        content->SetSizeDelta({200, 300});
        content->SetAnchoredPosition({0, 0});

        view = viewObject->AddComponent<ScrollViewEx>();
        view->content = content;
        view->vertical = vertical;
        view->horizontal = !vertical;
        // Lets a test place the content outside the list, at -50 or 5000, without the view pulling
        // it back.
        view->movementType = engine::ScrollRect::MovementType::Unrestricted;
        // Without inertia no leftover velocity shifts the content between steps, so exact
        // positions can be compared.
        view->inertia = false;
        view->SetEnableObjectPool(pool);
        view->ScrollViewDelegate = &list;
        // The first step comes after all settings are in place; the cells themselves appear only
        // once the test calls FillCells.
        harness.Step();
        return *view;
    }
    // Positive y scrolls towards the end of a vertical list: at 150 the view covers 150 to 450 of
    // the content. The step afterwards is what lets the view react to the move.
    void MoveContentTo(float y) {
        Vec3 p = content->transform().localPosition();
        content->transform().SetLocalPosition({p.x, y, p.z});
        harness.Step();
    }
    // Both ends are included: Range(1, 6) has six entries, and a range with from above to is
    // empty.
    static std::vector<int32_t> Range(int32_t from, int32_t to) {
        std::vector<int32_t> out;
        for (int32_t i = from; i <= to; ++i) {
            out.push_back(i);
        }
        return out;
    }
    // Takes a snapshot in child order, so it must be fetched again after a move that adds or
    // removes cells.
    std::vector<TestCell*> CellsUnderContent() const {
        std::vector<TestCell*> cells;
        for (engine::SceneObject* child : content->sceneObject().children()) {
            cells.push_back(child->GetComponent<TestCell>());
        }
        return cells;
    }

    // Declared before the list, which takes the harness's scene when it is constructed. A step
    // lasts 0.1 s, so ten steps make one second.
    test::Harness harness{0.1f};
    ListDelegate list{harness.scene()};
    RectTransform* content = nullptr;
    ScrollViewEx* view = nullptr;
};

TEST_F(ScrollViewExTest, DisplaysTheCellsInViewPlusOneOnEachSideAsTheContentMoves) {
    Build().FillCells();
    // The view covers 0 to 300. Cell 3 starts exactly at 300 and counts as in view, so the extra
    // cell after it is 4.
    EXPECT_EQ(view->DisplayedIndices(), Range(0, 4));
    EXPECT_FLOAT_EQ(content->rect().height, 1000);
    for (TestCell* cell : CellsUnderContent()) {
        // Cells are placed by their centre: cell 3 spans 300 to 400 and sits at -350.
        EXPECT_FLOAT_EQ(cell->transform().localPosition().y, -(cell->shown * 100.0f + 50));
        EXPECT_FLOAT_EQ(cell->sceneObject().GetComponent<RectTransform>()->rect().height, 100);
    }

    MoveContentTo(150);
    // 150 to 450 touches cells 1 to 4, and one more on each side gives 0 to 5.
    EXPECT_EQ(view->DisplayedIndices(), Range(0, 5));
    EXPECT_EQ(list.created, 6);

    MoveContentTo(250);
    EXPECT_EQ(view->DisplayedIndices(), Range(1, 6));
    EXPECT_EQ(list.created, 7);
    EXPECT_EQ(content->sceneObject().childCount(), 6);  // without spares the removed cell is gone
    EXPECT_EQ(view->spareCount(), 0);
}

TEST_F(ScrollViewExTest, ShortListsAndPositionsOutsideTheListShowTheStart) {
    struct Case {
        std::vector<float> extents;
        float moveTo;
        std::vector<int32_t> displayed;
        float contentHeight;
    };
    // The content is never shorter than the 300 units of the view, which is why two cells of 100,
    // or none, still give 300.
    const std::vector<Case> cases = {
        {{100, 100}, 0, {0, 1}, 300},
        {std::vector<float>(10, 100), -50, {0, 1, 2, 3, 4}, 1000},
        {std::vector<float>(10, 100), 5000, {0, 1}, 1000},
        {{}, 0, {}, 300},
    };
    for (const Case& c : cases) {
        list.extents = c.extents;
        // The view is built once and shared by the cases, so each case must reset the position and
        // fill again.
        if (view == nullptr) {
            Build();
        }
        MoveContentTo(0);
        view->FillCells();
        MoveContentTo(c.moveTo);
        EXPECT_EQ(view->DisplayedIndices(), c.displayed)
            << "cells " << c.extents.size() << " at " << c.moveTo;
        EXPECT_FLOAT_EQ(content->rect().height, c.contentHeight);
    }
}

TEST_F(ScrollViewExTest, SparesServeTheAdditionsOfTheSameRefreshLastRemovedFirst) {
    Build(true, true).FillCells();
    MoveContentTo(250);
    ASSERT_EQ(view->DisplayedIndices(), Range(1, 6));
    const int createdBefore = list.created;
    std::vector<TestCell*> cells = CellsUnderContent();
    // Dereferencing the search result relies on the assertion above, which stops the test unless 1
    // and 2 are displayed.
    TestCell* showing1 = *std::find_if(cells.begin(), cells.end(), [](TestCell* c) { return c->shown == 1; });
    TestCell* showing2 = *std::find_if(cells.begin(), cells.end(), [](TestCell* c) { return c->shown == 2; });

    MoveContentTo(450);  // removes 2 then 1, adds 7 then 8
    EXPECT_EQ(view->DisplayedIndices(), Range(3, 8));
    EXPECT_EQ(list.created, createdBefore);
    // Cell 1 was removed last and is therefore taken first, for index 7; the cell of 2 follows for
    // 8.
    EXPECT_EQ(showing1->shown, 7);
    EXPECT_EQ(showing2->shown, 8);
    EXPECT_TRUE(showing1->sceneObject().activeSelf());
    EXPECT_EQ(showing1->sceneObject().parent(), &content->sceneObject());

    MoveContentTo(250);  // removes 8 and 7 first, so 1 and 2 come straight back from the spares
    EXPECT_EQ(view->spareCount(), 0);
    // The cell that showed 7 was the last one removed, so it serves index 1.
    EXPECT_EQ(showing1->shown, 1);
    cells = CellsUnderContent();
    TestCell* showing6 = *std::find_if(cells.begin(), cells.end(), [](TestCell* c) { return c->shown == 6; });

    MoveContentTo(0);  // removes 6 and 5, adds 0 from the spare of 5; 6 waits
    EXPECT_EQ(view->DisplayedIndices(), Range(0, 4));
    EXPECT_EQ(view->spareCount(), 1);
    EXPECT_EQ(list.created, createdBefore);
    EXPECT_EQ(showing6->shown, -1);
    EXPECT_FALSE(showing6->sceneObject().activeSelf());
    // A waiting spare hangs under the view instead of the content, so CellsUnderContent does not
    // return it.
    EXPECT_EQ(showing6->sceneObject().parent(), &view->sceneObject());
}

TEST_F(ScrollViewExTest, FillCellsRefusesAMissingDelegateOrTwoAxesAndChangesNothing) {
    Build().FillCells();
    view->ScrollViewDelegate = nullptr;
    try {
        view->FillCells();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Please asign the ScrollViewDelegate before calling this method, e.g: "
                     "scroll.ScrollViewDelegate = this;");
    }
    // With the delegate back, the second refusal can only come from both axes being on; Build
    // already set vertical.
    view->ScrollViewDelegate = &list;
    view->horizontal = true;
    try {
        view->FillCells();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "only vertical or horizontal!");
    }
    EXPECT_EQ(view->DisplayedIndices(), Range(0, 4));
}

TEST_F(ScrollViewExTest, ScrollsAtOnceOrAtConstantSpeed) {
    Build().FillCells();
    // Valid indices run from 0 to 9, so both calls are ignored and no scroll starts.
    view->ScrollToIndex(-1, 1);
    view->ScrollToIndex(10, 1);
    EXPECT_FALSE(view->isMoving());

    MoveContentTo(100);
    // The offset is a target, not a distance: from 100 to 500 in 2 s is 200 units per second,
    // which gives 300 after one second.
    view->ScrollByOffset(500, 2);
    harness.Step(10);
    EXPECT_NEAR(content->transform().localPosition().y, 300, 1e-3);
    harness.Step(10);
    EXPECT_NEAR(content->transform().localPosition().y, 500, 1e-3);
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(view->DisplayedIndices(), Range(4, 9));

    view->ScrollToIndex(2, 1);
    harness.Step(3);
    // A zero duration jumps at once and also ends the running scroll, which would otherwise carry
    // on to 200.
    view->ScrollByOffset(50, 0);
    harness.Step(10);
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, 50);
}

TEST_F(ScrollViewExTest, HorizontalViewScrollsByNegativeX) {
    Build(false).FillCells();
    EXPECT_FLOAT_EQ(content->rect().width, 1000);
    view->ScrollByOffset(500, 0);
    EXPECT_FLOAT_EQ(content->transform().localPosition().x, -500);
    // The jump moves the content immediately, but the displayed cells follow only with the next
    // step.
    harness.Step();
    // The view is 200 wide and covers 500 to 700, so cells 5 to 7 are in view, with 4 and 8 beside
    // them.
    EXPECT_EQ(view->DisplayedIndices(), Range(4, 8));
    for (TestCell* cell : CellsUnderContent()) {
        EXPECT_FLOAT_EQ(cell->transform().localPosition().x, cell->shown * 100.0f + 50);
    }
}

TEST_F(ScrollViewExTest, DisablingStopsTheSpeedButNotTheClock) {
    Build().FillCells();
    view->ScrollByOffset(500, 2);
    harness.Step(5);
    view->SetEnabled(false);
    view->SetEnabled(true);
    harness.Step(5);
    EXPECT_NEAR(content->transform().localPosition().y, 125, 1e-3);  // 250 units/s for 0.5 s, then 0
    EXPECT_TRUE(view->isMoving());
    // This makes 21 steps in all, just past the 2 s of the scroll, which kept counting although
    // the content stood still.
    harness.Step(11);
    EXPECT_FALSE(view->isMoving());
}

TEST(UIRectExtensionsTest, EachSetterMovesOneEdgeInwards) {
    struct Case {
        void (*set)(RectTransform&, float);
        Vec2 offsetMin;
        Vec2 offsetMax;
    };
    // Edges a setter leaves alone stay at 50 units from the anchor. Right and top store the
    // negated value, so an inset of 10 becomes -10.
    const std::vector<Case> cases = {
        {&UIRectExtensions::SetLeft, {10, -50}, {50, 50}},
        {&UIRectExtensions::SetRight, {-50, -50}, {-10, 50}},
        {&UIRectExtensions::SetTop, {-50, -50}, {50, -10}},
        {&UIRectExtensions::SetBottom, {-50, 10}, {50, 50}},
    };
    test::Harness harness;
    for (const Case& c : cases) {
        auto* rect = harness.scene().CreateObject("R")->AddComponent<RectTransform>();
        c.set(*rect, 10);
        EXPECT_EQ(rect->offsetMin(), c.offsetMin);
        EXPECT_EQ(rect->offsetMax(), c.offsetMax);
    }
}

}  // namespace
}  // namespace zentik::framework
