#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace screens {

/// Counts a decimal label by value in at most 30 steps (plus one shortened last step), 0.2 / |value|
/// seconds apart. The label is read back at every step, so two counts at once add up; like the balance
/// it shows, it stays between 0 and the largest int.
engine::Routine CountLabel(engine::Ref<engine::Text> label, int value);

/// The label's number; 0 when it does not read as a decimal integer.
int LabelNumber(const engine::Text& label);

/// A coin balance after a change: it never goes below nothing nor wraps past the largest int.
int CoinBalanceAfter(int balance, int change);

}  // namespace screens
