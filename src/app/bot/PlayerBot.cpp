/*
 * Turns each finished frame into at most a small change of one scripted finger. Every step handles
 * a pop-up first, then either steers on the board or answers the screen on top. On the board, a
 * snapshot passes through the reaction delay to the planner, and the planned step becomes a drag
 * in pixels through a gain that is corrected from what the eater really did. A level's record
 * opens on the board, closes on a win or bonus screen, and is normally stored once a different
 * level is in play. Run, idle and try limits end the whole session.
 */
#include "app/bot/PlayerBot.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "app/bot/BotGeometry.h"
#include "app/bot/TouchArea.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameManager.h"
#include "gameplay/Player.h"
#include "screens/UIFail.h"
#include "screens/UIGame.h"
#include "screens/UIManager.h"
#include "services/ScenePopupBase.h"

namespace app {

using engine::Vec2;

namespace {
/// The fastest drag: world units per second (1.2 per frame at 60 Hz).
constexpr float kDragSpeed = 72;
/// Pixels dragged with the eater standing still before the finger is lifted and put down again.
constexpr float kDragWithoutEffect = 60;
/// A target chased this long without being taken is left alone for a while.
constexpr double kTargetPatience = 4;
// How long such a target is then handed to the planner as one to avoid.
constexpr double kShunSeconds = 3;
/// Frames the finger stays up between a lift and the next press.
constexpr int kFramesLifted = 2;
/// Frames waited after the last level before the coins are read and the bot stops.
constexpr int kSettleFrames = 45;
/// No bad cube nearer than this: a moment to re-grip.
constexpr float kCalmDistance = 3;
/// Seconds between two presses on the same screen.
constexpr double kRetapAfter = 1.0;

// Walks back over trailing spaces, then over digits and minus signs, and parses that run: "Level
// 12 " gives 12, "1,250" gives 250. No digits, or a number too large for int, gives nullopt.
std::optional<int> TrailingNumber(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    size_t begin = end;
    while (begin > 0 &&
           (std::isdigit(static_cast<unsigned char>(text[begin - 1])) || text[begin - 1] == '-')) {
        --begin;
    }
    int value = 0;
    auto result = std::from_chars(text.data() + begin, text.data() + end, value);
    if (begin == end || result.ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

UIGame* Hud() {
    return UIManager::instance != nullptr
               ? dynamic_cast<UIGame*>(UIManager::instance->FindUI(EUITYPE::UIGame))
               : nullptr;
}
}  // namespace

// The same seed repeats the same draws for reaction, aim and re-grip. The idle clock starts here,
// so time spent before this call does not count.
void PlayerBot::Configure(const BotOptions& options) {
    options_ = options;
    rng_.seed(options.seed);
    lastActivity_ = Now();
}

double PlayerBot::Now() const {
    return engine::Time::time();
}

float PlayerBot::Draw(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(rng_);
}

// With no level count asked for, one stored record is enough, provided that every stored one is
// won.
bool PlayerBot::allWon() const {
    if (gaveUp_ || (options_.levels > 0 && static_cast<int>(records_.size()) < options_.levels)) {
        return false;
    }
    for (const LevelRecord& r : records_) {
        if (!r.won()) {
            return false;
        }
    }
    return !records_.empty();
}

// ---- each frame ----

void PlayerBot::Step(engine::Scene& scene, float dt) {
    if (finished_) {
        return;
    }
    Look(scene);
    if (AnswerPopup(scene)) {
        return;
    }
    UIBase* top = UIManager::instance != nullptr ? UIManager::instance->CurrentUI() : nullptr;
    screenName_ = top != nullptr ? EUITYPEName(top->UIType) : "no screen";
    if (top != nullptr && top->UIType == EUITYPE::UIGame) {
        PlayFrame(scene, dt);
    } else if (top != nullptr) {
        AnswerFrame(scene, *top);
    } else if (finger_.pressed()) {
        Lift();
    }
    // Checked after the frame was handled, so a press made just now counts as activity. Without
    // the finished_ test, a session that ended in this frame would store a second record through
    // GiveUp.
    if (!finished_ && Now() - lastActivity_ > options_.maxIdleSeconds) {
        GiveUp("nothing happened for " + std::to_string(static_cast<int>(options_.maxIdleSeconds)) +
               " s on " + screenName_);
    }
}

void PlayerBot::Look(engine::Scene& scene) {
    if (!game_) {
        game_ = scene.FindObjectOfType<GameManager>(true);
    }
    if (!eater_) {
        eater_ = scene.FindObjectOfType<Player>(true);
    }
}

void PlayerBot::NoteActivity() {
    lastActivity_ = Now();
}

void PlayerBot::PlayFrame(engine::Scene& scene, float dt) {
    GameManager* game = game_.get();
    Player* eater = eater_.get();
    if (game == nullptr || eater == nullptr) {
        return;
    }
    BoardSnapshot board = view_.Look(*game, *eater, dt);
    board.frameTime = dt > 0 ? dt : board.frameTime;
    // At 60 Hz the full speed gives 72 / 60 = 1.2 units. A 30 Hz frame would give 2.4, so the cap
    // keeps a slow frame from planning a longer step.
    board.maxStep = std::min(std::min(kDragSpeed, options_.dragSpeed) * board.frameTime, 1.2f);
    screenId_ = 0;  // a screen shown again later is a new sight
    // First board frame after another screen, be it a new level, a replay or a revive: the run
    // limit starts over and the next fail may count as a try again.
    if (!inPlay_) {
        inPlay_ = true;
        runStart_ = Now();
        failCounted_ = false;
        planner_.Reset();
    }
    if (board.goods.empty()) {
        // Level over (or nothing built): the finger comes off while the result screen comes.
        if (finger_.pressed()) {
            Lift();
        }
        return;
    }
    // Reached only with good pieces on the board, so an emptied board never opens or switches a
    // record.
    SeeLevelInPlay(DisplayedNumber());
    NoteClosestBad(board);
    if (finishing_) {
        if (finger_.pressed()) {
            Lift();
        }
        if (++settleFrames_ >= kSettleFrames) {
            EmitLevel();
            Finish();
        }
        return;
    }
    // Any change of the count is progress for the idle limit. BeginLevel sets -1, which no count
    // equals, so a new level's first frame is progress too.
    if (static_cast<int>(board.goods.size()) != lastGoods_) {
        lastGoods_ = static_cast<int>(board.goods.size());
        NoteActivity();
    }
    if (Now() - runStart_ > options_.maxRunSeconds) {
        GiveUp("a run took longer than " + std::to_string(static_cast<int>(options_.maxRunSeconds)) + " s");
        return;
    }
    if (options_.standStill) {
        if (finger_.pressed()) {
            Lift();
        }
        return;
    }
    // Only steering gets the delayed board; the closest distance above is measured on the true
    // one.
    Steer(scene, Remembered(board));
}

// Measures from centre to centre. A negative closestBad means nothing was measured yet, so the
// first bad cube sets it.
void PlayerBot::NoteClosestBad(const BoardSnapshot& board) {
    if (!current_ || currentClosed_) {  // closed: the board may already hold the next level
        return;
    }
    for (const BoardPiece& bad : board.bads) {
        double distance = (bad.position - board.eater).Length();
        if (current_->closestBad < 0 || distance < current_->closestBad) {
            current_->closestBad = distance;
        }
    }
}

BoardSnapshot PlayerBot::Remembered(const BoardSnapshot& board) {
    if (options_.reactionSeconds <= 0) {
        return board;
    }
    // The pieces as they were a reaction time ago; the eater is under the finger, so it is known now.
    seen_.emplace_back(Now(), board);
    // Leaves in front the newest snapshot that is at least the delay old. With a delay of 0.2 at
    // time 1.00 and entries from 0.75, 0.79 and 0.85, the first is dropped and 0.79 is used. While
    // none is that old, the oldest serves.
    while (seen_.size() > 1 && seen_[1].first <= Now() - options_.reactionSeconds) {
        seen_.pop_front();
    }
    BoardSnapshot late = seen_.front().second;
    late.eater = board.eater;
    late.frameTime = board.frameTime;
    late.maxStep = board.maxStep;
    return late;
}

// Turns the step by an error angle in radians without changing its length. The angle is held for
// 0.3 to 0.8 s, so the aim drifts to one side instead of trembling each frame.
engine::Vec2 PlayerBot::Aimed(engine::Vec2 step) {
    if (options_.aimSpread <= 0) {
        return step;
    }
    if (Now() >= aimUntil_) {
        aimError_ = Draw(-options_.aimSpread, options_.aimSpread);
        aimUntil_ = Now() + Draw(0.3f, 0.8f);
    }
    float c = std::cos(aimError_);
    float s = std::sin(aimError_);
    return {step.x * c - step.y * s, step.x * s + step.y * c};
}

// Does one thing with the finger per frame: ends its own tap, lifts a finger left over from play,
// or looks for a new press. A tap therefore spans two frames, and lastTap_ is the time of its
// release.
void PlayerBot::AnswerFrame(engine::Scene& scene, UIBase& screen) {
    inPlay_ = false;
    if (tapping_) {
        finger_.Release();
        tapping_ = false;
        lastTap_ = Now();
        return;
    }
    if (finger_.pressed()) {
        Lift();
        return;
    }
    NoticeScreen(screen);
    // Until the screen stops taking presses, a tap that had no effect may be repeated.
    if (tappedHere_ && !screen.handleAble()) {
        answered_ = true;
    }
    if (!answered_ && TapWhenReady(scene, screen)) {
        NoteActivity();
    }
}

bool PlayerBot::AnswerPopup(engine::Scene& scene) {
    // A pop-up sits over every screen: a player reads it and presses its first button.
    const auto* popups = scene.FindRegistry<zentik::ScenePopupBase>();
    zentik::ScenePopupBase* popup =
        popups != nullptr && !popups->items().empty() ? popups->items().front() : nullptr;
    if (popup == nullptr) {
        return false;
    }
    // The finger may still be down from steering or from a tap on the screen below. It comes up
    // first, and clearing tapping_ keeps AnswerFrame from releasing that tap again.
    if (finger_.pressed()) {
        finger_.Release();
        tapping_ = false;
        lastTap_ = Now();
        return true;
    }
    auto* button = popup->sceneObject().GetComponentInChildren<engine::Button>();
    if (button != nullptr && Now() - lastTap_ >= kRetapAfter) {
        finger_.Press(button->GetComponent<engine::RectTransform>()->screenRect().center());
        NoteActivity();
    }
    return true;
}

void PlayerBot::NoticeScreen(UIBase& screen) {
    if (screen.instanceId() == screenId_) {
        return;
    }
    screenId_ = screen.instanceId();
    readySince_ = -1;
    answered_ = false;
    tappedHere_ = false;
    reaction_ = Draw(0.25f, 0.6f);
    answerer_.Reset();
    NoteActivity();
    bool levelEnd = screen.UIType == EUITYPE::UIWin || screen.UIType == EUITYPE::UIBonus;
    if (levelEnd && !current_) {
        BeginLevel(DisplayedNumber());  // over before a frame of it was seen: every piece taken at once
    }
    // Closing here ends the level's time at the result screen. A fail screen does not close the
    // record, since a revive or replay goes on with the same level.
    if (levelEnd && current_ && !currentClosed_) {
        GameManager* game = game_.get();
        CloseLevel(game != nullptr && game->progress <= 0 ? "won" : "lost");
    }
}

// The button must stay ready for the whole reaction time; one frame in which it is not starts that
// wait again.
bool PlayerBot::TapWhenReady(engine::Scene& scene, UIBase& screen) {
    engine::Button* button = answerer_.Ready(scene, screen, HudCoins());
    if (button == nullptr) {
        readySince_ = -1;
        return false;
    }
    if (readySince_ < 0) {
        readySince_ = Now();
    }
    if (Now() - readySince_ < reaction_ || Now() - lastTap_ < kRetapAfter) {
        return false;
    }
    // A fail is counted at its first press, once per run, so pressing the same screen again adds
    // no try. With maxTries at 3, a fail met at tries 2 raises it to 3, and the next one gives up
    // without pressing.
    if (screen.UIType == EUITYPE::UIFail && !failCounted_) {
        if (current_ && current_->tries >= options_.maxTries) {
            GiveUp("out of tries");
            return false;
        }
        failCounted_ = true;
        if (current_) {
            ++current_->tries;
        }
    }
    auto* rect = button->GetComponent<engine::RectTransform>();
    finger_.Press(rect->screenRect().center());
    tapping_ = true;
    tappedHere_ = true;
    return true;
}

// ---- steering ----

void PlayerBot::Steer(engine::Scene& scene, const BoardSnapshot& board) {
    // The camera gives only a first guess of the gain; WatchFinger refines it from real drags.
    if (!gainStarted_) {
        engine::Camera* camera = engine::Camera::main();
        gain_.Start(camera != nullptr ? camera->WorldUnitsPerPixel(0) : 0.02f);
        gainStarted_ = true;
    }
    // Planning goes on while the finger is up, so the target's patience keeps running through a
    // re-grip.
    plan_ = planner_.Plan(board, Shunned());
    TrackTarget(plan_.targetId);
    if (!finger_.pressed()) {
        if (++framesLifted_ >= kFramesLifted) {
            PressNearEater(scene, board.eater);
        }
        return;
    }
    // Must come before lastEater_ and lastPixels_ are overwritten below, since it compares the
    // previous drag with where the eater is now.
    WatchFinger(board);
    if (dragWithoutEffect_ > kDragWithoutEffect) {
        Lift();  // the eater does not follow: put the finger down again
        return;
    }
    // World units to pixels: a step of 1.2 at 0.02 units per pixel is a drag of 60 pixels.
    Vec2 pixels = Aimed(plan_.step) * (1.0f / gain_.unitsPerPixel());
    Vec2 next = finger_.position() + pixels;
    bool regrip = Now() >= nextRegrip_ && plan_.mode == SteerPlan::Mode::Seek && Calm(board);
    if (!TouchArea::Free(scene, next) || regrip) {
        Lift();
        return;
    }
    lastEater_ = board.eater;
    lastWasDrag_ = pixels.Length() > 0;
    lastPixels_ = pixels;
    if (lastWasDrag_) {
        finger_.MoveBy(pixels);
    }
}

// Judges the previous drag. The gain learns only when the eater was off the bounds before and
// after, because an eater stopped by an edge moves less than the finger asks. Pixels without
// movement add up over frames, and any movement clears them.
void PlayerBot::WatchFinger(const BoardSnapshot& board) {
    if (!lastWasDrag_) {
        return;
    }
    Vec2 moved = board.eater - lastEater_;
    auto free = [&](Vec2 p) {
        return std::fabs(p.x) < board.boundsMax.x - 0.05f && std::fabs(p.y) < board.boundsMax.y - 0.05f;
    };
    if (free(board.eater) && free(lastEater_)) {
        gain_.Observe(lastPixels_, moved);
    }
    if (moved.Length() < 1e-4f) {
        dragWithoutEffect_ += lastPixels_.Length();
    } else {
        dragWithoutEffect_ = 0;
    }
}

// Steering uses only how far the finger moves, so the press need not land on the eater itself; the
// nearest free spot will do.
void PlayerBot::PressNearEater(engine::Scene& scene, Vec2 eater) {
    engine::Camera* camera = engine::Camera::main();
    Vec2 wish{540, 500};
    if (camera != nullptr) {
        engine::Vec3 screen =
            camera->WorldToScreenPoint({eater.x, eater.y, eater_->transform().position().z});
        wish = {screen.x, screen.y};
    }
    finger_.Press(TouchArea::NearestFree(scene, wish));
    lastWasDrag_ = false;
    dragWithoutEffect_ = 0;
}

// Restarts the count of lifted frames that Steer waits for and draws the next voluntary re-grip 4
// to 9 s ahead.
void PlayerBot::Lift() {
    finger_.Release();
    framesLifted_ = 0;
    lastWasDrag_ = false;
    dragWithoutEffect_ = 0;
    nextRegrip_ = Now() + Draw(4, 9);
}

bool PlayerBot::Calm(const BoardSnapshot& board) const {
    return planner_.Clearance(board, board.eater, 0) > kCalmDistance;
}

// Id 0 means no target and is never shunned. Clearing targetId_ restarts the patience if the
// planner has to choose the same piece again.
void PlayerBot::TrackTarget(uint64_t id) {
    if (id != targetId_) {
        targetId_ = id;
        targetSince_ = Now();
    } else if (id != 0 && Now() - targetSince_ > kTargetPatience) {
        shunnedUntil_[id] = Now() + kShunSeconds;
        targetId_ = 0;
    }
}

// Entries that ran out are skipped, not erased; BeginLevel empties the map.
std::unordered_set<uint64_t> PlayerBot::Shunned() const {
    std::unordered_set<uint64_t> out;
    for (const auto& [id, until] : shunnedUntil_) {
        if (until > Now()) {
            out.insert(id);
        }
    }
    return out;
}

// ---- levels ----

void PlayerBot::SeeLevelInPlay(int displayed) {
    if (!current_) {
        BeginLevel(displayed);
        return;
    }
    // The displayed number alone stops telling levels apart once it has reached the largest int.
    bool sameLevel = displayed == current_->displayed && LevelId() == current_->levelId;
    // After closing, the old level can still be on show, so nothing happens until its number or id
    // differs.
    if (!currentClosed_ || sameLevel || finishing_) {
        return;
    }
    // The closed level is not in records_ yet, hence the + 1: with 3 levels asked for, 2 stored
    // records are enough to finish.
    if (options_.levels > 0 && static_cast<int>(records_.size()) + 1 >= options_.levels) {
        finishing_ = true;  // the next level is on the board: the last one is stored as done
        settleFrames_ = 0;
        return;
    }
    // Storing comes first, as BeginLevel overwrites current_ and would lose the finished record.
    EmitLevel();
    BeginLevel(displayed);
}

// Drops all that belongs to the previous board; old snapshots would otherwise steer the eater by
// pieces of the last level.
void PlayerBot::BeginLevel(int displayed) {
    LevelRecord record;
    record.displayed = displayed;
    record.levelId = LevelId();
    current_ = record;
    currentClosed_ = false;
    levelStart_ = Now();
    runStart_ = Now();
    view_.Reset();
    planner_.Reset();
    seen_.clear();
    shunnedUntil_.clear();
    lastGoods_ = -1;
}

// Needs an open record. It stays in current_ because its coins are read later, in EmitLevel.
void PlayerBot::CloseLevel(const std::string& result) {
    current_->result = result;
    current_->seconds = Now() - levelStart_;
    currentClosed_ = true;
}

// An unreadable coin count is stored as 0. The callback runs last, when the record is already in
// records_ and current_ is empty.
void PlayerBot::EmitLevel() {
    if (!current_) {
        return;
    }
    int coins = HudCoins();
    current_->coins = coins < 0 ? 0 : coins;
    records_.push_back(*current_);
    current_.reset();
    if (onLevelDone) {
        onLevelDone(records_.back());
    }
}

// Leaves a record in every case, opening one if needed. A level already closed keeps its time, but
// its result is replaced.
void PlayerBot::GiveUp(const std::string& why) {
    if (!current_) {
        BeginLevel(DisplayedNumber());
    }
    if (!currentClosed_) {
        current_->seconds = Now() - levelStart_;
    }
    current_->result = "gave up";
    current_->note = why;
    EmitLevel();
    gaveUp_ = true;
    Finish();
}

void PlayerBot::Finish() {
    if (finger_.pressed()) {
        finger_.Release();
    }
    finished_ = true;
    if (options_.quitWhenDone && engine::Platform::HasCurrent()) {
        engine::Platform::Current().Quit();
    }
}

// ---- what the screens show ----

int PlayerBot::HudCoins() const {
    UIGame* hud = Hud();
    if (hud == nullptr || !hud->txtCoin) {
        return -1;
    }
    return TrailingNumber(hud->txtCoin->text).value_or(-1);
}

// Prefers the number the player sees, then the game's own, and gives 0 when there is neither.
int PlayerBot::DisplayedNumber() const {
    if (UIGame* hud = Hud(); hud != nullptr && hud->txtLevel) {
        if (auto n = TrailingNumber(hud->txtLevel->text)) {
            return *n;
        }
    }
    GameManager* game = game_.get();
    return game != nullptr ? game->DisplayedLevelNumber() : 0;
}

std::string PlayerBot::LevelId() const {
    GameManager* game = game_.get();
    if (game == nullptr || game->curData == nullptr || game->curData->empty()) {
        return "";
    }
    return game->curData->back().levelId;
}

}  // namespace app
