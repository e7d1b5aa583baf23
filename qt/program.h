// The program as it runs: the window object with its sound, its random source
// and the desktop's shell.
#pragma once

#include <memory>

#include "game/random.h"
#include "qt/pilora_window.h"
#include "shell/shell.h"
#include "sound_commands/held_sound.h"

namespace pilora {

// Before any thread starts: the game runs a handful of threads, and glibc
// would give each that allocates a heap of its own (up to eight a core),
// each holding on to what it once needed.
void shareMallocHeaps();

class Program {
public:
    // Loads the first game, in `language`, and shows the window. The game's
    // first cues wait for its first frame: opening the audio stack takes tens
    // of ms of CPU, which the window should have first.
    Program(Random& random, std::unique_ptr<SoundService> sound,
            Language language = Language::Japanese);

    PiloraWindow& window() { return window_; }
    const HeldSound& sound() const { return sound_; }

private:
    HeldSound sound_;
    DesktopShell shell_;
    PiloraWindow window_;
};

}  // namespace pilora
