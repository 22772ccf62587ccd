/*
 * Ties the scene's PlayerBot to an output stream and keeps the figures of the run. The constructor
 * configures the bot and hooks its level callback, stepping the scene then drives play, and the
 * summary gathers the results. The callback holds this object's address, so the session must
 * neither move nor end while the bot can still finish levels.
 */
#include "app/bot/AutoplaySession.h"

#include "app/bot/PlayerBot.h"
#include "app/bot/ResidentMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "level/LevelManager.h"

namespace app {

AutoplaySession::AutoplaySession(engine::Scene& scene, const BotOptions& options, std::ostream* lines)
    : scene_(&scene), bot_(&scene.System<PlayerBot>()), lines_(lines) {
    catalogueSize_ = static_cast<int>(LevelManager::Instance().GetAllData().size());
    errorsAtStart_ = engine::Log::ErrorCount();
    bot_->Configure(options);
    bot_->onLevelDone = [this](const LevelRecord& record) { OnLevel(record); };
}

void AutoplaySession::OnLevel(const LevelRecord& record) {
    if (lines_ != nullptr) {
        *lines_ << record.ToLine() << std::endl;
    }
    // The last level of the catalogue is over: from here on play has wrapped.
    if (rssFirstWrapKb_ < 0 && catalogueSize_ > 0 && record.displayed == catalogueSize_) {
        rssFirstWrapKb_ = ResidentMemoryKb();
    }
}

void AutoplaySession::RunHeadless(engine::Platform& platform, float frameTime, int64_t maxFrames) {
    while (!bot_->finished() && !platform.quitRequested() && (maxFrames <= 0 || frames_ < maxFrames)) {
        scene_->Step(frameTime);
        ++frames_;
    }
}

AutoplaySession::Summary AutoplaySession::summary() const {
    Summary s;
    s.records = bot_->records();
    s.allWon = bot_->allWon();
    // Errors logged before the session are left out: 5 at the start and 7 now count as 2.
    s.errors = engine::Log::ErrorCount() - errorsAtStart_;
    // Counts only steps made by RunHeadless, so it stays 0 when a window drives the scene.
    s.frames = frames_;
    s.rssFirstWrapKb = rssFirstWrapKb_;
    s.rssEndKb = ResidentMemoryKb();
    return s;
}

int AutoplaySession::ExitStatus() const {
    return bot_->allWon() ? 0 : 1;
}

void AutoplaySession::PrintSummary(const Summary& s, std::ostream& out) {
    int won = 0;
    for (const auto& r : s.records) {
        won += r.won() ? 1 : 0;
    }
    out << "autoplay: " << s.records.size() << " levels, " << won << " won, " << s.errors
        << " errors logged, " << s.frames << " frames";
    if (s.rssFirstWrapKb >= 0) {
        out << ", resident memory " << s.rssFirstWrapKb << " KiB after the first wrap";
    }
    out << ", " << s.rssEndKb << " KiB at the end\n";
}

}  // namespace app
