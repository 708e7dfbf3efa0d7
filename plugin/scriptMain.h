#pragma once

// The plug-in's script: runs scriptLoop for the rest of the process.
void scriptMain();

// One controller tick, the weapon-select gating, then the next frame; forever.
[[noreturn]] void scriptLoop();
