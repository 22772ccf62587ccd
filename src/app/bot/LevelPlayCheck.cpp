#include "app/bot/LevelPlayCheck.h"

#include <cstdio>

#include "app/bot/AutoplaySession.h"
#include "app/bot/HeadlessGame.h"
#include "app/bot/PlayerBot.h"
#include "engine/data/Resources.h"
#include "level/LevelManager.h"

namespace app {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
/// A game is cut off after this many frames whatever the bot does (its own limits come first).
constexpr int64_t kFramesPerTry = 60 * 60 * 5;

std::string LevelIdOf(const LevelManager::Level& level) {
    return level.empty() ? "" : level.back().levelId;
}
}  // namespace

LevelPlayCheck::Outcome LevelPlayCheck::PlayLevel(const std::string& levelId, const Limits& limits) {
    Outcome outcome;
    outcome.levelId = levelId;
    for (int game = 1; game <= limits.games && !outcome.won; ++game) {
        HeadlessGame world({levelId, limits.seed + static_cast<uint64_t>(game) * 7919u, "Scenes/Game"});
        outcome.games = game;
        if (!world.loaded()) {
            outcome.record.result = "gave up";
            outcome.record.note = "the game scene did not load";
            break;
        }
        BotOptions bot;
        bot.levels = 1;
        bot.maxTries = limits.triesPerGame;
        bot.seed = limits.seed + static_cast<uint64_t>(game);
        AutoplaySession session(world.scene(), bot, nullptr);
        session.RunHeadless(world.platform(), kFrameTime, kFramesPerTry * limits.triesPerGame);
        const auto& records = session.bot().records();
        if (records.empty()) {
            outcome.record = {};
            outcome.record.levelId = levelId;
            outcome.record.result = "gave up";
            outcome.record.note = "the level never came into play";
        } else {
            outcome.record = records.front();
        }
        outcome.won = outcome.record.won() && outcome.record.levelId == levelId;
    }
    return outcome;
}

std::vector<LevelPlayCheck::Outcome> LevelPlayCheck::PlayAll(const Limits& limits, std::ostream* progress) {
    std::vector<Outcome> outcomes;
    for (const auto& level : LevelManager::Instance().GetAllData()) {
        outcomes.push_back(PlayLevel(LevelIdOf(level), limits));
        if (progress != nullptr) {
            const Outcome& o = outcomes.back();
            *progress << "  " << (o.won ? "won      " : "NOT WON  ") << o.record.ToLine()
                      << " games=" << o.games << std::endl;
        }
    }
    return outcomes;
}

int LevelPlayCheck::Run(const std::filesystem::path& levelFolder, std::ostream& out, std::ostream& err) {
    std::filesystem::path root = levelFolder.parent_path();
    if (levelFolder.filename() != "Level" || !std::filesystem::exists(root / "Scenes" / "Game.json")) {
        err << "level-check --play: " << levelFolder.string()
            << " is not the Level folder of a resource folder with the game scene (Scenes/Game.json)\n";
        return 2;
    }
    engine::Resources::SetRoot(root);
    out << "Playing every level of " << levelFolder.string() << " with the bot:\n";
    auto outcomes = PlayAll({}, &out);
    int lost = 0;
    for (const auto& o : outcomes) {
        if (!o.won) {
            ++lost;
            err << "level-check --play: level " << o.levelId << " was not won: " << o.record.result
                << (o.record.note.empty() ? "" : " (" + o.record.note + ")") << "\n";
        }
    }
    out << outcomes.size() - static_cast<size_t>(lost) << " of " << outcomes.size()
        << " levels won by the bot\n";
    return lost == 0 && !outcomes.empty() ? 0 : 1;
}

}  // namespace app
