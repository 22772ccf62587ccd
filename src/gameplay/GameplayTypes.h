#pragma once

/// Registers the board's components: the game manager, the eater, its core, walls, pieces, grids,
/// the audio manager and the small effect helpers.
void RegisterGameplayTypes();
