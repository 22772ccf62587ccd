// The device half of ZentikUtil: switches, URL opener, vibration, reachability and pop-ups.
#include "engine/platform/Platform.h"
#include "framework/GameConstants.h"
#include "services/NativeDialog.h"
#include "services/NativeMessage.h"
#include "services/NativeRateUs.h"
#include "services/TapEngine.h"
#include "services/ZentikUtil.h"

namespace zentik {

namespace {
using framework::LocalStorageKeys::MusicSwitch;
using framework::LocalStorageKeys::SoundSwitch;
using framework::LocalStorageKeys::VibrationSwitch;

// Length of the vibration for each kind. NORMAL leaves the switch and shares the final 100 with
// any value outside the enumeration; with no default label, a compiler can warn when a new kind is
// not handled.
int64_t MillisecondsOf(VibrateType typ) {
    switch (typ) {
        case VibrateType::PEEK:
            return 15;
        case VibrateType::POP:
            return 30;
        case VibrateType::CONTINUE:
            return 400;
        case VibrateType::NORMAL:
            break;
    }
    return 100;
}
}  // namespace

bool ZentikUtil::SoundEnabled() {
    // The fallback true has to agree with the one in SetSwitch, or a switch that was never stored
    // would read differently there and here.
    return GetItem(SoundSwitch, true);
}
bool ZentikUtil::MusicEnabled() {
    return GetItem(MusicSwitch, true);
}
bool ZentikUtil::VibrationEnabled() {
    return GetItem(VibrationSwitch, true);
}

void ZentikUtil::SetSoundEnabled(bool value) {
    SetSwitch(SoundSwitch, MSG_SWITCH_SOUND, value);
}
void ZentikUtil::SetMusicEnabled(bool value) {
    SetSwitch(MusicSwitch, MSG_SWITCH_MUSIC, value);
}
void ZentikUtil::SetVibrationEnabled(bool value) {
    SetSwitch(VibrationSwitch, MSG_SWITCH_VIBRATION, value);
}

// Compares, stores, then notifies, in that order, so a receiver that reads the switch back gets
// the new value. When nothing is stored yet the switch reads as true: setting true then returns
// early and leaves it unstored, while setting false stores it and sends the notification.
void ZentikUtil::SetSwitch(const std::string& key, const std::string& notification, bool value) {
    if (GetItem(key, true) == value) {
        return;
    }
    SetItem(key, value);
    SendNotification(notification, value);
}

bool ZentikUtil::IsVibrateEnabled() {
    return GetItem(KEY_VIBRATE, true);
}

void ZentikUtil::SetVibrateEnabled(bool isEnabled) {
    // Written on every call, even when the value is unchanged, unlike the switches that go through
    // SetSwitch.
    SetItem(KEY_VIBRATE, isEnabled);
}

void ZentikUtil::Vibrate(VibrateType typ) {
    engine::Platform& platform = engine::Platform::Current();
    // Only "_vibrate_" is consulted here, not VibrationSwitch, so a caller that wants to honour
    // VibrationEnabled must test it before calling. The vibrator is asked about first, which
    // spares the storage read on devices that have none.
    if (!platform.HasVibrator() || !IsVibrateEnabled()) {
        return;
    }
    platform.Vibrate(MillisecondsOf(typ));
}

void ZentikUtil::OpenURL(const std::string& url) {
    // Tested ahead of the address check so that an empty address is logged as information and not
    // as a refusal.
    if (url.empty()) {
        engine::Log::Info("no address to open");
        return;
    }
    // This must stay ahead of the platform call, which receives the address unchanged.
    if (!engine::IsWebAddress(url)) {
        engine::Log::Warning("refused to open \"" + url + "\": only http and https addresses are opened");
        return;
    }
    engine::Platform::Current().OpenURL(url);
}

void ZentikUtil::TapEngineNotification(TapEngineNotificationType typ) {
    // The tap engine calls have empty bodies, so callers need no check of IsSupportTapEngine
    // before them.
    TapEngine::Notification(typ);
}
void ZentikUtil::TapEngineSelection() {
    TapEngine::Selection();
}
void ZentikUtil::TapEngineImpact(TapEngineImpactType style) {
    TapEngine::Impact(style);
}
bool ZentikUtil::IsSupportTapEngine() {
    return TapEngine::IsSupport();
}

bool ZentikUtil::IsNetworkReachability() {
    return engine::Platform::Current().IsInternetReachable();
}

void ZentikUtil::ShowMessage(const std::string& title, const std::string& message, const std::string& ok,
                             NativeCallback callback) {
    // The callback arrives by value and is moved on, so it must not be used here after this call.
    NativeMessage(title, message, ok, std::move(callback));
}

void ZentikUtil::ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                            const std::string& no, NativeCallback callback) {
    NativeDialog(title, message, yes, no, std::move(callback));
}

void ZentikUtil::ShowRateUs(const std::string& title, const std::string& message, const std::string& rate,
                            const std::string& remind, const std::string& declined, NativeCallback callback) {
    NativeRateUs(title, message, rate, remind, declined, std::move(callback));
}

}  // namespace zentik
