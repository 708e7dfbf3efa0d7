#pragma once

// False while a mode-1 draw is in hand: the main loop then keeps weapon select disabled.
extern bool weaponSelectAllowed;

// Requests the animations, polls the hotkey and runs at most one draw, holster or quick-draw
// sequence; returns only when that sequence is over.
void drawControllerTick();
