#pragma once

#include <cstdint>
#include <string>

#include "engine/data/EnumRange.h"

/// Screen types; the template of a type is "Prefabs/UI/" + its name.
enum class EUITYPE : int32_t {
    UIGame = 0,
    UISetting = 1,
    UILoading = 2,
    UIRestore = 3,
    UIStar = 4,
    UIFail = 5,
    UIWin = 6,
    UISkin = 7,
    UIMainMenu = 8,
    UIEditor = 9,
    UICoin = 10,
    UIBonus = 11,
};

/// The enumerator's name ("UIMainMenu"); empty for a value outside the list.
std::string EUITYPEName(EUITYPE type);

template <>
struct engine::EnumRange<EUITYPE> {
    static constexpr EUITYPE kFirst = EUITYPE::UIGame, kLast = EUITYPE::UIBonus;
};
