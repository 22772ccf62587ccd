/*
 * Checks that an exception thrown in a component callback, routine, delayed call, tween or click
 * listener is logged with the object's path and component type, and does not stop the frame. One
 * component throws from the place a test case names, and a single test walks an object carrying it
 * through its whole life, from activation over frames, pause and tap to destruction. A second
 * component on another object counts its updates to show that the loop kept running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "UiFixture.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vec2;

/// Throws from the one callback named by `throwIn`.
class Thrower : public engine::Component {
  public:
    std::string throwIn;
    float value = 0;

    void Awake() override { Maybe("Awake"); }
    void OnEnable() override { Maybe("OnEnable"); }
    void Start() override {
        Maybe("Start");
        if (throwIn == "routine") {
            // The routine waits a frame before it throws, so the exception comes out of a resumed
            // routine and not out of Start.
            StartRoutine(FailNextFrame(), "failing");
        }
        if (throwIn == "delayed call") {
            Invoke("later", 0.05f, [this] { Maybe("delayed call"); });
        }
        // Both cases run the same tween. For "tween" the setter throws on a step; for "tween
        // completion" the setter passes and the completion callback throws.
        if (throwIn == "tween" || throwIn == "tween completion") {
            engine::Tween::To(
                *this, [this] { return value; },
                [this](float v) {
                    value = v;
                    Maybe("tween");
                },
                1.0f, 0.05f)
                .OnComplete([this] { Maybe("tween completion"); });
        }
    }
    void Update() override { Maybe("Update"); }
    void OnDisable() override { Maybe("OnDisable"); }
    void OnDestroy() override { Maybe("OnDestroy"); }
    void OnApplicationPause(bool /*paused*/) override { Maybe("OnApplicationPause"); }
    void OnTriggerEnter(engine::Collider& /*other*/) override { Maybe("OnTriggerEnter"); }

  private:
    engine::Routine FailNextFrame() {
        co_await engine::NextFrame{};
        Maybe("routine");
    }
    // Compares exact names, so one case throws from one place. "click" matches no name used in
    // this class, which leaves the button's listener as the one that throws.
    void Maybe(const std::string& where) {
        if (throwIn == where) {
            throw std::runtime_error("boom");
        }
    }
};

class Ticker : public engine::Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

// UiFixture supplies the world, the pointer and Square.
class CallbackFailureTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    CallbackFailureTest() { engine::TypeRegistry::Register<Thrower>("Thrower"); }
};

TEST_F(CallbackFailureTest, AThrowFromAnyEngineCallbackIsLoggedWithPathAndTypeAndTheFrameGoesOn) {
    struct Case {
        const char* throwIn;
        const char* logged;
    };
    const Case cases[] = {
        {"Awake", "Awake threw on \"Canvas/Bad\" (Thrower): boom"},
        {"OnEnable", "OnEnable threw on \"Canvas/Bad\" (Thrower): boom"},
        {"Start", "Start threw on \"Canvas/Bad\" (Thrower): boom"},
        {"Update", "Update threw on \"Canvas/Bad\" (Thrower): boom"},
        {"OnDisable", "OnDisable threw on \"Canvas/Bad\" (Thrower): boom"},
        {"OnDestroy", "OnDestroy threw on \"Canvas/Bad\" (Thrower): boom"},
        {"OnApplicationPause", "OnApplicationPause threw on \"Canvas/Bad\" (Thrower): boom"},
        {"OnTriggerEnter", "OnTriggerEnter threw on \"Canvas/Bad\" (Thrower): boom"},
        {"routine", "routine 'failing' threw on \"Canvas/Bad\" (Thrower): boom"},
        {"delayed call", "delayed call 'later' threw on \"Canvas/Bad\" (Thrower): boom"},
        {"tween", "tween threw on \"Canvas/Bad\" (Thrower): boom"},
        {"tween completion", "tween completion threw on \"Canvas/Bad\" (Thrower): boom"},
        {"click", "OnPointerClick threw on \"Canvas/Bad\" (Button): boom"},
    };
    // Lives outside the loop, so the same component has to survive all the failures; its counter
    // starts again at 0 for each case.
    auto* ticker = world.scene().CreateObject("Good")->AddComponent<Ticker>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.throwIn);
        world.log().Clear();
        ticker->updates = 0;

        auto* bad = Square(nullptr, "Bad", {540, 960}, 200);
        // Switched off while it is put together, so that Awake and OnEnable run only once throwIn
        // and the other components are in place.
        bad->sceneObject().SetActive(false);
        auto* thrower = bad->sceneObject().AddComponent<Thrower>();
        thrower->throwIn = c.throwIn;
        bad->sceneObject().AddComponent<engine::Image>();
        // The listener belongs to the Button, which is why the click case expects "(Button)" in
        // the log and not "(Thrower)". Capturing c by reference holds because the object is
        // destroyed within the same round.
        bad->sceneObject().AddComponent<engine::Button>()->onClick.AddListener([&c] {
            if (std::string(c.throwIn) == "click") {
                throw std::runtime_error("boom");
            }
        });
        bad->sceneObject().AddComponent<engine::BoxCollider>()->SetTrigger(true);
        bad->sceneObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* wall = world.scene().CreateObject("Wall");
        // The wall sits exactly on the trigger, so the two colliders overlap from the start and
        // OnTriggerEnter is called.
        wall->transform().SetPosition(bad->transform().position());
        wall->AddComponent<engine::BoxCollider>();
        bad->sceneObject().SetActive(true);

        // Ten frames leave time for Start, the next-frame routine, and the delayed call and tween
        // of 0.05 seconds each.
        world.Step(10);
        world.scene().SendApplicationPause(true);
        pointer.Tap({540, 960});
        world.Step();
        // Deactivating brings on OnDisable and destroying brings on OnDestroy. Both objects must
        // be gone before the next case builds its own under the same names.
        bad->sceneObject().SetActive(false);
        world.scene().DestroyImmediate(&bad->sceneObject());
        world.scene().DestroyImmediate(wall);
        world.Step();

        EXPECT_TRUE(world.log().Contains(c.logged))
            << ::testing::PrintToString(world.log().Messages(engine::LogLevel::Error));
        // The sum of the steps above, 10 + 1 + 1; a frame cut short by the exception before the
        // ticker's turn would leave fewer.
        EXPECT_EQ(ticker->updates, 12) << "the other components' frames went on";
    }
}

}  // namespace
