// The desktop loop's answer to the window losing the focus, being minimised and coming back.
#ifdef GRIDEATER_HAS_DESKTOP

#include <SDL.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "platform/DesktopFixture.h"

namespace desktoptest {
namespace {

/// Records what the game hears: pauses, and the pointer as the eater reads it each frame.
class WindowProbe : public engine::Component {
  public:
    std::vector<bool> pauses;
    bool held = false;
    bool cancelledRelease = false;

    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void Update() override {
        held = engine::Input::PrimaryHeld();
        cancelledRelease =
            cancelledRelease || (engine::Input::PrimaryUp() && engine::Input::PrimaryCancelled());
    }
};

void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

/// Gives the focus back (or restores the window) a while after the loop went quiet.
Uint32 Return(Uint32 /*interval*/, void* what) {
    PushWindowEvent(static_cast<Uint8>(reinterpret_cast<intptr_t>(what)));
    return 0;
}

class DesktopWindowEventsTest : public DesktopFixture {};

TEST_F(DesktopWindowEventsTest, LosingTheWindowReleasesThePressAndStopsTheClockUntilItIsBack) {
    struct Case {
        const char* name;
        Uint8 away;
        Uint8 back;
    };
    const Case cases[] = {{"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                          {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
    Open();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    AddCamera({0, 0, -10}, {0, 0, 0}, engine::Color::Black());
    auto* probe = world.scene().CreateObject("Probe")->AddComponent<WindowProbe>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe->pauses.clear();
        probe->cancelledRelease = false;
        PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
        RunFrames(3);
        ASSERT_TRUE(probe->held);

        // The button is let go while the window is away: the window never hears of it.
        PushWindowEvent(c.away);
        SDL_AddTimer(400, Return, reinterpret_cast<void*>(static_cast<intptr_t>(c.back)));
        double before = engine::Time::time();
        RunFrames(3);
        EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
        EXPECT_TRUE(probe->cancelledRelease) << "the press ended as a release that clicks nothing";
        EXPECT_LT(engine::Time::time() - before, 0.3) << "the game's clock stood still while away";

        PushMouse(SDL_MOUSEMOTION, 140, 260);
        RunFrames(2);
        EXPECT_FALSE(probe->held) << "moving the mouse with no button held steers nothing";
    }
}

}  // namespace
}  // namespace desktoptest

#endif
