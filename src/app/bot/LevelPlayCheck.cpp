/*
 * Plays each level of the catalogue in headless games and reports who could win it. Run checks the
 * folder and sets the resource root, PlayAll goes through the catalogue, and PlayLevel starts new
 * games until one is won or the limit is reached. RecordOfGame is the one place where a game is
 * built and played, for the bot, the human-like player and the one who stands still. Games run one
 * after another because each takes over the engine's global state.
 */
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
/// A level that plays itself does so soon: a player standing still gives up after this long.
constexpr float kStillIdleSeconds = 20;

std::string LevelIdOf(const LevelManager::Level& level) {
    return level.empty() ? "" : level.back().levelId;
}

// The record starts as a give-up, so a scene that fails to load or a level that never starts still
// yields a result with a note saying why.
LevelRecord RecordOfGame(const std::string& levelId, const BotOptions& player, uint64_t worldSeed) {
    HeadlessGame world({levelId, worldSeed, "Scenes/Game"});
    LevelRecord record;
    record.levelId = levelId;
    record.result = "gave up";
    if (!world.loaded()) {
        record.note = "the game scene did not load";
        return record;
    }
    AutoplaySession session(world.scene(), player, nullptr);
    // The frame budget grows with the tries: 18000 frames are 300 game seconds, so 5 tries get
    // 90000 frames. That leaves room above the default limit of 240 seconds a run.
    session.RunHeadless(world.platform(), kFrameTime, kFramesPerTry * player.maxTries);
    const auto& records = session.bot().records();
    if (records.empty()) {
        record.note = "the level never came into play";
        return record;
    }
    // Callers limit the bot to one level, so the first record is the one they asked for.
    return records.front();
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// Tries cover all games played, while seconds, closest distance and result come from the last game
// alone.
engine::Json OutcomeJson(const LevelPlayCheck::Outcome& o) {
    return {{"won", o.won},
            {"tries", o.tries},
            {"seconds", o.record.seconds},
            {"closestBad", o.record.closestBad},
            {"result", o.record.result}};
}
}  // namespace

LevelPlayCheck::Outcome LevelPlayCheck::PlayLevel(const std::string& levelId, const Limits& limits,
                                                  const BotOptions& player) {
    Outcome outcome;
    outcome.levelId = levelId;
    // A win ends the loop, so the record kept is that of the winning game, or of the last one if
    // none was won.
    for (int game = 1; game <= limits.games && !outcome.won; ++game) {
        BotOptions options = player;
        options.levels = 1;
        options.maxTries = limits.triesPerGame;
        // Each game gets its own pair of seeds, so a lost game is not simply repeated. With seed
        // 1, game 2 gives the bot 3 and the world 15839, and a later check plays with the same
        // pairs.
        options.seed = limits.seed + static_cast<uint64_t>(game);
        outcome.games = game;
        outcome.record = RecordOfGame(levelId, options, limits.seed + static_cast<uint64_t>(game) * 7919u);
        outcome.tries += outcome.record.tries;
        // The id is compared because a win counts only if the level played is the one asked for,
        // not another the game put on the board.
        outcome.won = outcome.record.won() && outcome.record.levelId == levelId;
    }
    return outcome;
}

// One run with a fixed world seed is enough here: the player makes no moves, and the shorter idle
// limit ends levels where nothing happens.
bool LevelPlayCheck::WonStandingStill(const std::string& levelId) {
    BotOptions still;
    still.levels = 1;
    still.maxTries = 1;
    still.maxIdleSeconds = kStillIdleSeconds;
    still.standStill = true;
    LevelRecord record = RecordOfGame(levelId, still, 1);
    return record.won() && record.levelId == levelId;
}

std::vector<LevelPlayCheck::LevelReport> LevelPlayCheck::PlayAll(const Limits& limits,
                                                                 std::ostream* progress) {
    std::vector<LevelReport> reports;
    for (const auto& level : LevelManager::Instance().GetAllData()) {
        LevelReport report;
        report.levelId = LevelIdOf(level);
        report.bot = PlayLevel(report.levelId, limits, BotOptions{});
        report.human = PlayLevel(report.levelId, limits, BotOptions::HumanLike());
        report.wonStandingStill = WonStandingStill(report.levelId);
        if (progress != nullptr) {
            // A negative closest distance means no bad cube was seen, so a dash is printed in
            // place of a number.
            auto half = [](const char* who, const Outcome& o) {
                return std::string(who) + (o.won ? " won" : " NOT WON") +
                       " tries=" + std::to_string(o.tries) + " seconds=" + Seconds(o.record.seconds) +
                       " closest=" +
                       (o.record.closestBad < 0 ? std::string("-") : Seconds(o.record.closestBad));
            };
            *progress << "  level " << report.levelId << ": " << half("bot", report.bot) << "; "
                      << half("human-like", report.human) << std::endl;
        }
        reports.push_back(report);
    }
    return reports;
}

engine::Json LevelPlayCheck::ToJson(const std::vector<LevelReport>& reports) {
    engine::Json levels = engine::Json::array();
    for (const auto& r : reports) {
        levels.push_back({{"id", r.levelId},
                          {"bot", OutcomeJson(r.bot)},
                          {"human", OutcomeJson(r.human)},
                          {"wonStandingStill", r.wonStandingStill}});
    }
    return levels;
}

int LevelPlayCheck::Run(const std::filesystem::path& levelFolder, std::ostream& out, std::ostream& err,
                        engine::Json* json) {
    std::filesystem::path root = levelFolder.parent_path();
    // Checked before the resource root is changed, so a wrong folder leaves the root as it was.
    if (levelFolder.filename() != "Level" || !std::filesystem::exists(root / "Scenes" / "Game.json")) {
        err << "level-check --play: " << levelFolder.string()
            << " is not the Level folder of a resource folder with the game scene (Scenes/Game.json)\n";
        return 2;
    }
    engine::Resources::SetRoot(root);
    if (json == nullptr) {
        out << "Playing every level of " << levelFolder.string()
            << " with the bot and a human-like player:\n";
    }
    // With JSON asked for, the progress lines are left out; errors and warnings still go to the
    // error stream.
    auto reports = PlayAll({}, json == nullptr ? &out : nullptr);
    int lost = 0;
    for (const auto& r : reports) {
        for (const auto* o : {&r.bot, &r.human}) {
            if (!o->won) {
                err << "level-check --play: level " << r.levelId << " was not won by the "
                    << (o == &r.bot ? "bot" : "human-like player") << ": " << o->record.result
                    << (o->record.note.empty() ? "" : " (" + o->record.note + ")") << "\n";
            }
        }
        // Counted per level, not per player: a level that both players fail adds 1, though it
        // prints two error lines.
        lost += !r.bot.won || !r.human.won ? 1 : 0;
        // Only a warning: it does not change the exit code.
        if (r.wonStandingStill) {
            err << "level-check --play: warning: level " << r.levelId
                << " is won without any input (the eater never moves)\n";
        }
    }
    if (json != nullptr) {
        *json = ToJson(reports);
    } else {
        out << reports.size() - static_cast<size_t>(lost) << " of " << reports.size()
            << " levels won by both players\n";
    }
    // An empty catalogue proves nothing, so it returns 1 even though no level was lost.
    return lost == 0 && !reports.empty() ? 0 : 1;
}

}  // namespace app
