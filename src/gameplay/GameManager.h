#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "framework/ComponentEx.h"
#include "gameplay/MaterialList.h"
#include "gameplay/Player.h"
#include "level/LevelCatalogue.h"
#include "services/ThemeData.h"

/// The one gameplay controller: builds the ground and the levels, counts progress, and answers
/// the outcome of a level (win, game over, replay, revive, next, back to the menu).
class GameManager : public zentik::framework::ComponentEx {
  public:
    using Level = LevelManager::Level;
    using Piece = engine::Ref<engine::SceneObject>;

    std::shared_ptr<engine::AudioClip> brokenClip;
    std::shared_ptr<engine::Template> objCube;
    engine::Ref<engine::SceneObject> objGround;
    std::shared_ptr<engine::Template> objGrid;
    std::shared_ptr<engine::Template> objCoin;
    engine::Ref<Player> player;
    engine::Ref<engine::SceneObject> gridParent;
    engine::Ref<engine::SceneObject> Pool;
    engine::Ref<engine::ParticleSystem> effectWin;
    std::shared_ptr<engine::Template> objBroken;
    std::vector<std::shared_ptr<engine::Mesh>> meshSkins;
    std::vector<std::shared_ptr<engine::Texture>> texSkins;
    std::vector<Piece> cubePool;
    std::vector<Piece> coinPool;
    std::vector<Piece> brokenPool;
    /// The levels to play, read from their files as far as the level in play needs.
    LevelCatalogue allDatas;
    /// The level in play; its grids' animation records point into it.
    std::shared_ptr<const Level> curData = std::make_shared<const Level>();
    std::vector<Piece> levelBlocks;
    std::vector<Piece> badBlocks;
    std::vector<Piece> objGrids;
    float total = 0;
    float progress = 0;
    bool isBonusLevel = false;
    ThemeData curTheme;
    std::shared_ptr<engine::Material> matFrame;
    MaterialList matBlock01;
    MaterialList matBlock02;

    static constexpr int kGroundMinX = -10;
    static constexpr int kGroundMaxX = 10;
    static constexpr int kGroundMinY = -20;
    static constexpr int kGroundMaxY = 19;

    void Reflect(engine::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    std::vector<std::string> ListNotificationInterests() override;
    void HandleNotification(zentik::framework::INotification& notification) override;

    void InitGame();
    void CreatGround();
    void LoadLevel(std::string levelId);
    void CreateLevel();
    void ChangeSkin(int skinId);
    /// Game time runs this much slower between a red cube reaching the core and the fail screen.
    static constexpr float kEndSlowScale = 0.25f;
    /// How long, in real seconds, the slowed end of a run lasts.
    static constexpr float kEndSlowSeconds = 0.6f;

    /// Widens the camera's view where the screen would cut the play area or a side wall.
    void FitCameraToScreen();

    void RefreshProgress(engine::SceneObject* block);
    /// Ends the run readably: the cube that reached the core flashes, the camera shakes when
    /// "Shake" is on and time slows for a moment before the fail screen opens.
    void GameOver(engine::SceneObject* cube);
    void RePlay();
    void ToNextLevel();
    void Revive();
    void RecoveryBlock();
    void Broken(engine::SceneObject* obj);
    void PlayWinEffect();
    /// Recolours the frame and the floor with a theme other than the current one and keeps it.
    void ChangeTheme();
    /// The stored level id plus the number of levels times the stored wrap count.
    int DisplayedLevelNumber() const;

  private:
    engine::Routine WaitForWin(Piece block);
    engine::Routine ShowWinPanel(Piece block);
    engine::Routine AddToPool(Piece effect);
    engine::Routine Win();
    engine::Routine EndRun(Piece cube);
    engine::Routine FlashCube(Piece cube);
    void ShakeCamera();
    /// A level rebuilt or parked before the fail screen opened takes no screen and no slow time.
    void CancelRunEnd();
    /// Tells the HUD how much of the level in play is collected.
    void SendProgress();

    engine::SceneObject* TakePiece(bool coin);
    void BuildGrid(const std::shared_ptr<const GridData>& grid);
    void ParkLevel();
    void ParkCollectedPiece(const Piece& piece);
    void KnockAwayBadCube(engine::SceneObject& cube);
    void SendOutcomeScreen(bool won);
    static bool Contains(const std::vector<Piece>& pool, const engine::SceneObject* obj);
    static void AddOnce(std::vector<Piece>& pool, engine::SceneObject* obj);
    std::string StoredLevel() const;
    void AskForRatingAfter(int completedLevelNumber);
    void StoreResult();
    /// The level with this id or the next usable one, wrapping past the last (counted in "Times");
    /// the id becomes the level's own.
    const Level* LevelFrom(int& levelId);
    int CollectedCoins() const;
    void ApplyTheme(const ThemeData& theme);
    ThemeData DrawOtherTheme() const;
    ThemeData StoredTheme();

    /// Pieces collected in the level in play (the last one of a completed level joins its pool
    /// after the result screen opens; the others are reclaimed when the level is parked).
    std::vector<Piece> collectedBlocks_;
    /// The displayed number of the level in play; the store may already name the next level.
    int playedLevelNumber_ = 0;
    /// The level in play's result is stored (once: a restart never pays a bonus level twice).
    bool resultStored_ = false;
    /// Between a game over and its result screen: a second hit changes nothing.
    bool runEnding_ = false;
    struct ScreenSize {
        int width = 0;
        int height = 0;
    };
    /// The screen the camera was last fitted to, and the scene's own field of view.
    ScreenSize fittedScreen_;
    float sceneFieldOfView_ = 0;
    /// The theme the board takes after the bonus level in play, stored with its result.
    ThemeData nextTheme_;
};
