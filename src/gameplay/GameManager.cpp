#include "gameplay/GameManager.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/GameConstants.h"
#include "framework/INotification.h"
#include "framework/NotificationName.h"
#include "framework/Saturating.h"
#include "gameplay/Block.h"
#include "gameplay/CameraFit.h"
#include "gameplay/Check.h"
#include "gameplay/Vibration.h"
#include "level/LevelNumber.h"
#include "screens/AppPage.h"
#include "screens/UIBonus.h"
#include "screens/UIFail.h"
#include "screens/UIManager.h"
#include "screens/UIStar.h"
#include "screens/UIWin.h"
#include "services/LevelProgress.h"
#include "services/ThemeManager.h"
#include "services/audio/AudioManager.h"

using namespace zentik::framework;

namespace {

const engine::Color kGoodColor{1, 1, 1, 1};
const engine::Color kBadColor{1, 0.29f, 0.3f, 1};
const engine::Color kFlashColor{1, 0.96f, 0.85f, 1};
// Sent at every piece eaten, so it keeps its place on the bus.
const NotificationName kLevelProgressName{Notifications::LevelProgress};

engine::SettingsStore& Store() {
    return engine::SettingsStore::Current();
}

bool ShakeEnabled() {
    return Store().GetInt(SettingsKeys::Shake, SettingsDefaults::Shake) == kSwitchOn;
}

/// "x,y", a floor tile's name, made in place: it fits the string's own buffer.
std::string GroundTileName(int x, int y) {
    char text[24];
    char* end = std::to_chars(text, text + sizeof(text), x).ptr;
    *end++ = ',';
    end = std::to_chars(end, text + sizeof(text), y).ptr;
    return std::string(text, end);
}

void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySFX(clip, 1, nullptr);
    }
}

}  // namespace

void GameManager::Reflect(engine::Fields& f) {
    f("brokenClip", brokenClip)("objCube", objCube)("objGround", objGround)("objGrid", objGrid)(
        "objCoin", objCoin)("player", player)("gridParent", gridParent)("Pool", Pool)("effectWin", effectWin)(
        "objBroken", objBroken)("meshSkins", meshSkins)("texSkins", texSkins)("matFrame", matFrame);
}

// These names have to match the branches of HandleNotification: a branch whose name is missing
// here is not subscribed to.
std::vector<std::string> GameManager::ListNotificationInterests() {
    return {Notifications::RefreshProgress,
            Notifications::RePlay,
            Notifications::Revive,
            Notifications::GameOver,
            Notifications::Broken,
            Notifications::Win,
            Notifications::Next,
            Notifications::Firework,
            Notifications::InitGame,
            Notifications::ChangeSkin,
            Notifications::Recovery};
}

void GameManager::HandleNotification(INotification& notification) {
    const std::string& name = notification.name();
    const Body& body = notification.body();
    if (name == Notifications::RefreshProgress) {
        RefreshProgress(body.AsSceneObject());
    } else if (name == Notifications::RePlay) {
        RePlay();
    } else if (name == Notifications::Revive) {
        // True keeps the board and its progress and restarts the motion; false rebuilds the level
        // from its first state.
        if (body.AsBool()) {
            Revive();
        } else {
            RePlay();
        }
    } else if (name == Notifications::GameOver) {
        // A null body is allowed here and for Broken: the run then ends without a cube to flash.
        GameOver(body.IsNull() ? nullptr : body.AsSceneObject());
    } else if (name == Notifications::Broken) {
        Broken(body.IsNull() ? nullptr : body.AsSceneObject());
    } else if (name == Notifications::Win) {
        StartRoutine(Win(), "Win");
    } else if (name == Notifications::Next) {
        ToNextLevel();
    } else if (name == Notifications::Firework) {
        PlayWinEffect();
    } else if (name == Notifications::InitGame) {
        InitGame();
    } else if (name == Notifications::ChangeSkin) {
        ChangeSkin(body.AsInt());
    } else if (name == Notifications::Recovery) {
        RecoveryBlock();
    }
}

// ---- start, ground and levels ----

void GameManager::Start() {
    if (UIManager::instance != nullptr) {
        UIManager::instance->OpenUI(EUITYPE::UIMainMenu, nullptr);
    }
    cubePool.clear();
    coinPool.clear();
    brokenPool.clear();
}

void GameManager::InitGame() {
    allDatas.Reload();
    CreatGround();
    if (curTheme.themeId == ThemeData().themeId) {
        // The board shows the theme the player left; a first start draws one.
        ApplyTheme(StoredTheme());
    }
    FitCameraToScreen();
    if (auto* eater = player.get()) {
        eater->Init();
    }
    LoadLevel(Store().GetString(SettingsKeys::Level, SettingsDefaults::Level));
}

void GameManager::FitCameraToScreen() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !engine::Platform::HasCurrent()) {
        return;
    }
    const auto& platform = engine::Platform::Current();
    fittedScreen_ = {platform.screenWidth(), platform.screenHeight()};
    if (fittedScreen_.width <= 0 || fittedScreen_.height <= 0) {
        return;
    }
    if (sceneFieldOfView_ <= 0) {
        sceneFieldOfView_ = camera->fieldOfView;
    }
    // The scene's view is the closest the camera comes; a screen on which it would cut the play
    // area or a side wall gets a wider one. The drag follows the finger on the board on any of them.
    float aspect = static_cast<float>(fittedScreen_.width) / static_cast<float>(fittedScreen_.height);
    camera->fieldOfView = std::max(sceneFieldOfView_, CameraFit::FieldOfViewFitting(*camera, aspect));
}

void GameManager::Update() {
    // The window can change shape at any time (a resize, full screen, a turned phone).
    if (engine::Platform::HasCurrent()) {
        const auto& platform = engine::Platform::Current();
        if (platform.screenWidth() != fittedScreen_.width ||
            platform.screenHeight() != fittedScreen_.height) {
            FitCameraToScreen();
        }
    }
}

void GameManager::CreatGround() {
    engine::SceneObject* ground = objGround.get();
    if (ground == nullptr) {
        engine::Log::Error("GameManager: objGround is not set");
        return;
    }
    // The menu sends "InitGame" every time it opens; the board's floor is built once and kept.
    if (!matBlock01.empty() || !matBlock02.empty()) {
        return;
    }
    // Only the first tile is built from the template; the others copy it, which skips reading the
    // template's values and looking up its mesh and material again for each of the 840 tiles.
    // The tiles of each colour share one material: a theme recolours them all at once, and no
    // tile needs a copy of its own.
    engine::SceneObject* first = nullptr;
    std::shared_ptr<engine::Material> colours[2];
    for (int x = kGroundMinX; x <= kGroundMaxX; ++x) {
        for (int y = kGroundMinY; y <= kGroundMaxY; ++y) {
            engine::SceneObject* tile = first != nullptr
                                            ? engine::Instantiate(*first, ground, GroundTileName(x, y))
                                            : engine::Instantiate(objGrid, ground);
            if (first == nullptr) {
                first = tile;
                if (tile != nullptr) {
                    tile->SetName(GroundTileName(x, y));
                }
            }
            if (tile == nullptr) {
                return;
            }
            tile->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
            auto* renderer = tile->GetComponent<engine::MeshRenderer>();
            if (renderer == nullptr) {
                continue;
            }
            const int parity = (x + y) % 2 == 0 ? 0 : 1;
            if (!colours[parity]) {
                colours[parity] = renderer->sharedMaterial
                                      ? std::make_shared<engine::Material>(*renderer->sharedMaterial)
                                      : std::make_shared<engine::Material>();
                colours[parity]->color = engine::Color::Black();
            }
            // A copy of the first tile already shares its colour: no reference to count up and down.
            if (renderer->sharedMaterial != colours[parity] || renderer->hasOwnMaterial()) {
                renderer->SetSharedMaterial(colours[parity]);
            }
            (parity == 0 ? matBlock01 : matBlock02).push_back(colours[parity]);
        }
    }
}

std::string GameManager::StoredLevel() const {
    return Store().GetString(SettingsKeys::Level, SettingsDefaults::Level);
}

int GameManager::DisplayedLevelNumber() const {
    int times = Store().GetInt(SettingsKeys::Times, SettingsDefaults::Times);
    // The count only matters once play has wrapped, and counting reads every level file.
    return LevelNumber::Displayed(StoredLevel(), times > 0 ? allDatas.Count() : 0, times);
}

void GameManager::LoadLevel(std::string levelId) {
    auto n = LevelNumber::Parse(levelId);
    if (!n) {
        // Only level ids are ever stored; anything else comes from an altered store.
        engine::Log::Warning("stored level \"" + levelId + "\" names no level; starting again at level 1");
        n = 1;
    }
    int id = *n;
    const Level* found = LevelFrom(id);
    if (found == nullptr) {
        engine::Log::Error("未找到关卡文件：Level" + levelId);
        return;
    }
    // Copied first: counting the levels below may read more files into the catalogue.
    auto level = std::make_shared<const Level>(*found);
    // Only a skipped or wrapped id changes here, and doing that again after a kill costs nothing.
    if (Store().GetString(SettingsKeys::Level, "") != std::to_string(id)) {
        Store().SetString(SettingsKeys::Level, std::to_string(id));
    }
    playedLevelNumber_ = DisplayedLevelNumber();
    facade().SendNotification(Notifications::SetLevel, std::to_string(playedLevelNumber_));
    isBonusLevel = id % 5 == 0;
    curData = std::move(level);
    CreateLevel();
}

const GameManager::Level* GameManager::LevelFrom(int& levelId) {
    if (const Level* exact = allDatas.Find(std::to_string(levelId))) {
        return exact;
    }
    // A level whose file could not be used is skipped; past the last one play wraps to the first.
    const Level* level = allDatas.FindFrom(levelId);
    if (level == nullptr && allDatas.Count() > 0) {
        Store().SetInt(SettingsKeys::Times,
                       Saturating::Add(Store().GetInt(SettingsKeys::Times, SettingsDefaults::Times), 1));
        level = &allDatas.All().front();
    }
    if (level != nullptr) {
        levelId = LevelManager::LevelNumber(*level).value_or(levelId);
    }
    return level;
}

// Gives out the oldest pooled piece that still exists, dropping handles whose object is gone, and
// makes a new one when none is left. The result can be null if nothing could be instantiated;
// BuildGrid then leaves that cell out.
engine::SceneObject* GameManager::TakePiece(bool coin) {
    auto& pool = coin ? coinPool : cubePool;
    while (!pool.empty()) {
        engine::SceneObject* piece = pool.front().get();
        pool.erase(pool.begin());
        if (piece != nullptr) {
            piece->SetActive(true);
            return piece;
        }
    }
    return engine::Instantiate(coin ? objCoin : objCube, Pool.get());
}

// Builds the board from curData and resets the run's state. The lists are cleared without parking
// their pieces, so a board in play has to go through ParkLevel first, or its pieces are lost to
// the pools.
void GameManager::CreateLevel() {
    levelBlocks.clear();
    badBlocks.clear();
    objGrids.clear();
    collectedBlocks_.clear();
    // A losing end still under way would otherwise open its screen over the new board.
    CancelRunEnd();
    progress = 0;
    resultStored_ = false;
    for (size_t g = 0; g < curData->size(); ++g) {
        // This pointer aims at one grid but shares ownership of the whole level, so a Check's
        // record stays valid after curData moves on to another level.
        BuildGrid(std::shared_ptr<const GridData>(curData, &(*curData)[g]));
    }
    // Sent after the last grid, when total is final; DoAnim follows once the grids stand in the
    // positions Check is to save.
    SendProgress();
    facade().SendNotification(Notifications::DoAnim);
}

void GameManager::SendProgress() {
    facade().SendNotification(kLevelProgressName,
                              std::make_shared<LevelProgress>(static_cast<int>(total - progress),
                                                              static_cast<int>(total), isBonusLevel));
}

void GameManager::BuildGrid(const std::shared_ptr<const GridData>& grid) {
    engine::SceneObject* container = engine::CreateObject("Grids", gridParent.get());
    container->transform().SetLocalPosition({0, 0, 0});
    int k = 0;
    for (int c = 0; c < grid->width; ++c) {
        for (int r = 0; r < grid->height; ++r, ++k) {
            // Cells are stored column by column, from the bottom up: with a height of 3, column 2
            // and row 1 is k = 7. Cells beyond the end of the list count as 0, empty.
            int v =
                k < static_cast<int>(grid->gridIndex.size()) ? grid->gridIndex[static_cast<size_t>(k)] : 0;
            // On a bonus level a 0 also takes a coin, which is hidden below like any empty cell.
            bool coin = isBonusLevel && v != 2;
            engine::SceneObject* piece = TakePiece(coin);
            if (piece == nullptr) {
                continue;
            }
            // A pooled piece may still be flying from KnockAwayBadCube. Ending its tweens,
            // removing its Rigidbody and making its collider a trigger again undoes that;
            // otherwise it would drift or fall out of the new grid.
            engine::Tween::Kill(piece->transform());
            if (coin) {
                piece->SetTag("Coin");
                piece->transform().SetLocalEulerAngles({0, 90, 0});
            } else {
                piece->transform().SetLocalEulerAngles({0, 0, 0});
                piece->SetTag(v == 1 ? "Cube_Good" : "Cube_Bad");
            }
            if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
                engine::DestroyImmediate(body);
            }
            if (auto* collider = piece->GetComponent<engine::BoxCollider>()) {
                collider->SetTrigger(true);
            }
            piece->SetParent(container, false);
            // Integer halves centre the grid on its container: a width of 5 gives x from -2 to 2,
            // a width of 4 gives -2 to 1.
            piece->transform().SetLocalPosition(
                {static_cast<float>(c - grid->width / 2), static_cast<float>(r - grid->height / 2), -1});
            engine::Color color = v == 1 ? kGoodColor : kBadColor;
            // A coin's face may sit on a child turned to look at the camera.
            if (auto* renderer = piece->GetComponentInChildren<engine::MeshRenderer>(true)) {
                renderer->material()->color = color;
            }
            Block* block = piece->GetComponent<Block>();
            if (block == nullptr) {
                block = piece->AddComponent<Block>();
            }
            block->blockColor = color;
            // An empty cell's piece stays in levelBlocks, so ParkLevel can reclaim it. Pieces with
            // a 1 are what progress counts, so collecting those completes the level; those with a
            // 2 are what Win knocks away.
            if (v == 0) {
                piece->SetActive(false);
            } else if (v == 1) {
                progress += 1;
            } else if (v == 2) {
                badBlocks.emplace_back(piece);
            }
            levelBlocks.emplace_back(piece);
        }
    }
    // progress runs on across the grids, so the last grid leaves the sum: grids with 4 and 6 good
    // pieces give 4, then 10.
    total = progress;
    container->transform().SetPosition(grid->girdPos);
    container->AddComponent<Check>()->data = grid;
    objGrids.emplace_back(container);
}

void GameManager::ChangeSkin(int skinId) {
    Player* eater = player.get();
    // The id indexes both lists, so it has to fit the shorter one.
    if (skinId < 0 || skinId >= static_cast<int>(meshSkins.size()) ||
        skinId >= static_cast<int>(texSkins.size())) {
        engine::Log::Error("ChangeSkin: no mesh or texture for skin " + std::to_string(skinId) +
                           "; the eater keeps its skin");
        return;
    }
    if (eater != nullptr) {
        if (auto* renderer = eater->GetComponent<engine::MeshRenderer>()) {
            renderer->mesh = meshSkins[static_cast<size_t>(skinId)];
            renderer->material()->mainTexture = texSkins[static_cast<size_t>(skinId)];
        }
    }
    // The choice is stored even when there is no eater or renderer to show it; an unchanged skin
    // costs no commit.
    if (Store().GetInt(SettingsKeys::CurSkin, SettingsDefaults::CurSkin) != skinId) {
        Store().SetInt(SettingsKeys::CurSkin, skinId);
        Store().Commit();
    }
}

// A phone may end a paused app without a quit call, so pending values are written at the pause.
void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        Store().Commit();
    }
}

void GameManager::OnApplicationQuit() {
    Store().Commit();
}

// ---- outcome ----

bool GameManager::Contains(const std::vector<Piece>& pool, const engine::SceneObject* obj) {
    return std::any_of(pool.begin(), pool.end(), [obj](const Piece& p) { return p.get() == obj; });
}

void GameManager::AddOnce(std::vector<Piece>& pool, engine::SceneObject* obj) {
    if (obj != nullptr && !Contains(pool, obj)) {
        pool.emplace_back(obj);
    }
}

void GameManager::RefreshProgress(engine::SceneObject* block) {
    if (block == nullptr) {
        return;
    }
    // Moved out of its grid in place, so the piece is not destroyed along with the grid's
    // container; collectedBlocks_ keeps track of it for parking.
    block->SetParent(Pool.get(), true);
    collectedBlocks_.emplace_back(block);
    progress -= 1;
    SendProgress();
    if (progress <= 0) {
        // Saved before any wait or screen, so the win survives if the app ends during them.
        // RestoreAnim then freezes the grids where they are, without the jump back that StopAnim
        // makes.
        StoreResult();
        facade().SendNotification(Notifications::RestoreAnim);
        facade().SendNotification(Notifications::Complete);
        StartRoutine(WaitForWin(Piece(block)), "WaitForWin");
    }
}

// The block travels as a handle and is looked up again after the waits, as its object may be gone
// by then.
engine::Routine GameManager::WaitForWin(Piece block) {
    co_await engine::WaitSeconds{1};
    StartRoutine(ShowWinPanel(block), "ShowWinPanel");
}

void GameManager::SendOutcomeScreen(bool won) {
    if (UIManager::instance == nullptr) {
        return;
    }
    // A bonus level shows its coins whether it was completed or cut short, so won matters for
    // ordinary levels alone.
    if (isBonusLevel) {
        int coins = CollectedCoins();
        UIManager::instance->OpenUI(EUITYPE::UIBonus, [coins](UIBase* ui) {
            if (auto* bonus = dynamic_cast<UIBonus*>(ui)) {
                bonus->Init(coins);
            }
        });
    } else if (won) {
        // The store already names the next level here, so the number kept by LoadLevel is used.
        std::string levelId = std::to_string(playedLevelNumber_);
        UIManager::instance->OpenUI(EUITYPE::UIWin, [levelId](UIBase* ui) {
            if (auto* win = dynamic_cast<UIWin*>(ui)) {
                win->Init(levelId);
            }
        });
    } else {
        // With 12 pieces and 9 left this is 0.25; a level without good pieces gives 0 instead of a
        // division by zero.
        float done = total > 0 ? (total - progress) / total : 0.0f;
        UIManager::instance->OpenUI(EUITYPE::UIFail, [done](UIBase* ui) {
            if (auto* fail = dynamic_cast<UIFail*>(ui)) {
                fail->Init(done);
            }
        });
    }
}

engine::Routine GameManager::ShowWinPanel(Piece block) {
    // Copied before the wait, during which the next level may load and change the flag that picks
    // the pool.
    bool bonus = isBonusLevel;
    SendOutcomeScreen(true);
    AskForRatingAfter(playedLevelNumber_);
    co_await engine::WaitSeconds{1.5f};
    // A park in the meantime has reclaimed it already, and the next level may have it in play.
    if (engine::SceneObject* piece = block.get(); piece != nullptr && Contains(collectedBlocks_, piece)) {
        AddOnce(bonus ? coinPool : cubePool, piece);
    }
}

void GameManager::GameOver(engine::SceneObject* cube) {
    // More bad cubes can touch the core during the slow ending; without this check each would
    // start another EndRun.
    if (runEnding_) {
        return;
    }
    runEnding_ = true;
    if (isBonusLevel) {
        StoreResult();  // a bonus level ends on its result either way
    }
    StartRoutine(EndRun(Piece(cube)), "EndRun");
}

engine::Routine GameManager::EndRun(Piece cube) {
    // The player sees what ended the run before any screen covers the board.
    if (cube) {
        StartRoutine(FlashCube(cube), "FlashCube");
    }
    if (ShakeEnabled()) {
        ShakeCamera();
    }
    engine::Time::SetTimeScale(kEndSlowScale);
    co_await engine::WaitSeconds{kEndSlowSeconds, true};
    // The settings panel may have stopped the board meanwhile: it lets go of it itself.
    if (engine::Time::timeScale() == kEndSlowScale) {
        engine::Time::SetTimeScale(1);
    }
    // Cleared before the screen opens, so a revived run can end again and a rebuild finds nothing
    // to cancel.
    runEnding_ = false;
    SendOutcomeScreen(false);
}

// Stops a losing end halfway. EndRun then no longer reaches its own reset of the time scale, so
// that is done here, under the same condition. A cube caught in its flash colour is recoloured by
// BuildGrid when it is reused.
void GameManager::CancelRunEnd() {
    if (!runEnding_) {
        return;
    }
    runEnding_ = false;
    StopRoutine("EndRun");
    StopRoutine("FlashCube");
    if (engine::Time::timeScale() == kEndSlowScale) {
        engine::Time::SetTimeScale(1);
    }
}

engine::Routine GameManager::FlashCube(Piece cube) {
    constexpr int kFlashes = 3;
    constexpr float kHalfFlashSeconds = 0.08f;
    // Six halves of 0.08 s make 0.48 s. Even halves show the flash and odd ones the bad colour, so
    // the cube ends in its normal colour. The renderer is looked up anew each time because the
    // cube may vanish during a wait.
    for (int half = 0; half < 2 * kFlashes; ++half) {
        engine::SceneObject* obj = cube.get();
        auto* renderer = obj != nullptr ? obj->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
        if (renderer == nullptr) {
            co_return;
        }
        renderer->material()->color = half % 2 == 0 ? kFlashColor : kBadColor;
        co_await engine::WaitSeconds{kHalfFlashSeconds, true};
    }
}

void GameManager::ShakeCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    constexpr float kShakeSeconds = 0.35f;
    constexpr float kShakeDegrees = 1.2f;
    // EndRun slows time right after this call; ignoring the time scale keeps the shake at 0.35 s.
    engine::Tween::ShakeRotation(camera->transform(), kShakeSeconds, kShakeDegrees, 14).SetIgnoreTimeScale();
}

int GameManager::CollectedCoins() const {
    return isBonusLevel ? static_cast<int>(total - progress) : 0;
}

// Saves the outcome and moves the stored level on. It is called at completion, at the end of a
// bonus run and again by ToNextLevel; the first call for a built board does the work, and
// CreateLevel arms it again. This keeps coins from being paid twice.
void GameManager::StoreResult() {
    if (resultStored_) {
        return;
    }
    resultStored_ = true;
    // The coins of a bonus level become the player's with its result, in the same commit as the
    // step past it, so a restart can neither pay them again nor lose them.
    if (int coins = CollectedCoins(); coins > 0) {
        Store().SetInt(SettingsKeys::Coin,
                       Saturating::Add(Store().GetInt(SettingsKeys::Coin, SettingsDefaults::Coin), coins));
    }
    if (isBonusLevel) {
        // Drawn and stored now, but put on the board by ToNextLevel, so the finished level keeps
        // its colours under the result screen.
        nextTheme_ = DrawOtherTheme();
        Store().SetInt(SettingsKeys::Theme, nextTheme_.themeId);
    }
    // The store may name the next level already; the board holds the one whose result this is.
    int next = Saturating::Add(LevelManager::LevelNumber(*curData).value_or(0), 1);
    // Skips and wraps are resolved before storing, so the LoadLevel that follows finds the id
    // directly and Times rises once per wrap. After the last of 20 levels, 21 is looked up, Times
    // grows by one, and the first level's number is stored.
    LevelFrom(next);
    Store().SetString(SettingsKeys::Level, std::to_string(next));
    Store().Commit();
}

void GameManager::ParkCollectedPiece(const Piece& piece) {
    engine::SceneObject* obj = piece.get();
    // Most collected pieces have been pooled by ParkLevel's first loop or by ShowWinPanel; a
    // second entry would hand one object to two cells.
    if (obj == nullptr || Contains(cubePool, obj) || Contains(coinPool, obj)) {
        return;
    }
    // Its knock-away tweens would otherwise go on moving it after it is reused.
    engine::Tween::Kill(obj->transform());
    obj->SetParent(Pool.get(), true);
    obj->SetActive(false);
    AddOnce(isBonusLevel ? coinPool : cubePool, obj);
}

// Returns the board's pieces to the pools and destroys the grids. It has to run before LoadLevel,
// since isBonusLevel must still describe the board being cleared when collected pieces are sorted.
// levelBlocks and objGrids keep their old handles until CreateLevel clears them.
void GameManager::ParkLevel() {
    for (const Piece& piece : levelBlocks) {
        engine::SceneObject* obj = piece.get();
        if (obj == nullptr) {
            continue;
        }
        // The tag picks the pool: "Cube_Good" and "Cube_Bad" both contain "Cube", coins match
        // exactly. Pieces leave their container here because destroying it below would take its
        // children along.
        const std::string& tag = obj->tag();
        if (!Contains(cubePool, obj) && tag.find("Cube") != std::string::npos) {
            obj->SetParent(Pool.get(), true);
            cubePool.emplace_back(obj);
        }
        if (!Contains(coinPool, obj) && tag == "Coin") {
            obj->SetParent(Pool.get(), true);
            coinPool.emplace_back(obj);
        }
        obj->SetActive(false);
    }
    for (const Piece& piece : collectedBlocks_) {
        ParkCollectedPiece(piece);
    }
    // Emptying the list also tells a waiting ShowWinPanel that its block has been reclaimed.
    collectedBlocks_.clear();
    for (const Piece& grid : objGrids) {
        if (engine::SceneObject* obj = grid.get()) {
            engine::Destroy(obj);
        }
    }
}

// Rebuilds from curData and not from the store, which names the next level once this one has been
// won.
void GameManager::RePlay() {
    facade().SendNotification(Notifications::StopAnim);
    if (auto* eater = player.get()) {
        eater->Init();
    }
    ParkLevel();
    CreateLevel();
}

void GameManager::ToNextLevel() {
    // LoadLevel sets the flag for the next level, so the old value is kept for the theme change
    // below.
    bool bonusDone = isBonusLevel;
    // Does nothing if the result was saved at the win; otherwise moving on saves it now.
    StoreResult();
    facade().SendNotification(Notifications::StopAnim);
    if (auto* eater = player.get()) {
        eater->Init();
    }
    ParkLevel();
    LoadLevel(StoredLevel());
    if (bonusDone) {
        ApplyTheme(nextTheme_);
    }
}

void GameManager::AskForRatingAfter(int completedLevelNumber) {
    // Once per installation, after ten won levels: the displayed number passes 10 only once, and a
    // confirmed rating stays. Asked over the result screen, so no level is in play under it.
    constexpr int kRatingLevel = 10;
    // Without a store page there is nothing to rate.
    if (completedLevelNumber != kRatingLevel || Store().HasKey(SettingsKeys::FiveStar) ||
        screens::AppUrl().empty() || UIManager::instance == nullptr) {
        return;
    }
    UIManager::instance->OpenUI(EUITYPE::UIStar, nullptr);
}

// Unlike the change after a bonus level, this one is applied and committed at once.
void GameManager::ChangeTheme() {
    ApplyTheme(DrawOtherTheme());
    Store().SetInt(SettingsKeys::Theme, curTheme.themeId);
    Store().Commit();
}

ThemeData GameManager::DrawOtherTheme() const {
    // A catalogue with fewer than two theme ids cannot give another theme; the draws are bounded.
    constexpr int kMaxDraws = 64;
    ThemeData theme = ThemeManager::Instance().GetThemeData();
    for (int draw = 1; draw < kMaxDraws && theme.themeId == curTheme.themeId; ++draw) {
        theme = ThemeManager::Instance().GetThemeData();
    }
    return theme;
}

ThemeData GameManager::StoredTheme() {
    int stored = Store().GetInt(SettingsKeys::Theme, ThemeData().themeId);
    // A stored id that the catalogue does not have is treated like none: a theme is drawn.
    if (auto theme = ThemeManager::Instance().FindThemeData(stored)) {
        return *theme;
    }
    // A first start's draw is kept with the first commit (a result, a pause, the quit).
    ThemeData theme = DrawOtherTheme();
    Store().SetInt(SettingsKeys::Theme, theme.themeId);
    return theme;
}

void GameManager::ApplyTheme(const ThemeData& theme) {
    curTheme = theme;
    if (matFrame) {
        matFrame->color = curTheme.colorFrame.ToColor();
    }
    // Every material in each list; the tiles of a colour share one, so it is set once.
    matBlock01.ForEachRun([&](const auto& material) { material->color = curTheme.colorBlock01.ToColor(); });
    matBlock02.ForEachRun([&](const auto& material) { material->color = curTheme.colorBlock02.ToColor(); });
}

void GameManager::Revive() {
    if (auto* eater = player.get()) {
        eater->Init();
    }
    // StopAnim first returns the grids to their starting pose, which DoAnim then saves again. In
    // the reverse order the motion would be stopped as soon as it began. Collected pieces and
    // progress stay as they were.
    facade().SendNotification(Notifications::StopAnim);
    facade().SendNotification(Notifications::DoAnim);
}

// Clears the board without building another; the next InitGame loads one.
void GameManager::RecoveryBlock() {
    CancelRunEnd();
    facade().SendNotification(Notifications::StopAnim);
    ParkLevel();
}

void GameManager::Broken(engine::SceneObject* obj) {
    // A cube reported twice is already pooled the second time, so it gives one effect and one pool
    // entry.
    if (obj == nullptr || Contains(cubePool, obj)) {
        return;
    }
    obj->SetParent(Pool.get(), true);
    obj->SetActive(false);
    cubePool.emplace_back(obj);
    engine::SceneObject* effect = nullptr;
    // Handles of destroyed effects are dropped until a live one turns up.
    while (!brokenPool.empty() && effect == nullptr) {
        effect = brokenPool.front().get();
        brokenPool.erase(brokenPool.begin());
    }
    if (effect == nullptr) {
        effect = engine::Instantiate(objBroken, Pool.get());
    }
    if (effect != nullptr) {
        effect->SetParent(Pool.get(), true);
        effect->transform().SetPosition(obj->transform().position());
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
            particles->Play();
        }
        // The effect stays out of the pool for five seconds, so cubes broken in quick succession
        // get separate effects.
        StartRoutine(AddToPool(Piece(effect)));
    }
    PlayOnce(brokenClip);
    if (ShakeEnabled()) {
        Vibration::Vibrate(5);
    }
}

engine::Routine GameManager::AddToPool(Piece effect) {
    co_await engine::WaitSeconds{5};
    if (engine::SceneObject* obj = effect.get()) {
        brokenPool.emplace_back(obj);
    }
}

void GameManager::KnockAwayBadCube(engine::SceneObject& cube) {
    if (cube.GetComponent<engine::Rigidbody>() == nullptr) {
        cube.AddComponent<engine::Rigidbody>()->useGravity = true;
    }
    if (auto* collider = cube.GetComponent<engine::BoxCollider>()) {
        collider->SetTrigger(false);
    }
    engine::Transform& t = cube.transform();
    // The start position is read before any tween moves the cube, as all targets derive from it.
    // From y = 3 the cube rises to between 4 and 5 in 0.25 s, then drops to -47 by 1.25 s.
    const engine::Vec3 p = t.localPosition();
    engine::Tween::ShakeRotation(t, 2, engine::Random::Range(180.0f, 360.0f), 0, 90, true);
    engine::Tween::MoveLocal(t, p + engine::Vec3{engine::Random::Range(-4.0f, 4.0f), 0, -1}, 1.5f);
    engine::Tween::MoveLocalY(t, p.y + engine::Random::Range(1.0f, 2.0f), 0.25f)
        .SetEase(engine::Ease::InOutQuad);
    engine::Tween::MoveLocalY(t, p.y - 50, 1).SetEase(engine::Ease::InQuad).SetDelay(0.25f);
}

engine::Routine GameManager::Win() {
    // Rows by exact world height, highest first; pieces keep their order within a row.
    std::map<float, std::vector<Piece>, std::greater<float>> rows;
    for (const Piece& piece : badBlocks) {
        if (engine::SceneObject* obj = piece.get()) {
            rows[obj->transform().position().y].push_back(piece);
        }
    }
    for (auto& [y, row] : rows) {
        for (const Piece& piece : row) {
            // Looked up again because the waits between rows leave time for a piece to be
            // destroyed.
            if (engine::SceneObject* obj = piece.get()) {
                KnockAwayBadCube(*obj);
            }
        }
        co_await engine::WaitSeconds{0.1f};
    }
    // The wait after each row counts too: with three rows the effect plays about 1.3 s after the
    // start.
    Invoke("PlayWinEffect", 1, [this] { PlayWinEffect(); });
}

void GameManager::PlayWinEffect() {
    if (auto* effect = effectWin.get()) {
        effect->Play();
    }
}
