// Runs the real sound player in a process of its own, driven line by line on stdin:
//   any command text  -> sent to the player
//   sync              -> answers "idle" once everything sent so far is done ("busy" if stuck)
//   rss               -> answers "rss <kB>", the resident memory of this process
//   ping              -> answers "pong" at once (the player may still be opening the device)
//   loaded NAME       -> answers "yes" when a library whose file name holds NAME is mapped
// End of input destroys the player and exits 0. Arguments: the program's folder, and the
// FluidSynth library to open instead of the system's.
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "qt/qt_log_sink.h"
#include "sound/sdl_mixer_backend.h"
#include "sound/sound_player.h"
#include "sound_commands/queued_sound_player.h"

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

bool mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // What it prints on standard error is what the game would print.
    pilora::installQtLogSink();
    const std::string programDir = argc > 1 ? argv[1] : "";
    std::unique_ptr<pilora::SoundService> player;
    if (argc > 2) {
        const std::string fluidSynth = argv[2];
        player = std::make_unique<pilora::QueuedSoundPlayer>([programDir, fluidSynth] {
            return pilora::makeSdlMixerBackend(pilora::SoundFileLookup(programDir), fluidSynth);
        });
    } else {
        player = pilora::makeSoundPlayer(programDir);
    }
    auto* queued = dynamic_cast<pilora::QueuedSoundPlayer*>(player.get());
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "sync") {
            const bool idle = queued && queued->waitUntilIdle(std::chrono::seconds(10));
            std::cout << (idle ? "idle" : "busy") << std::endl;
        } else if (line == "ping") {
            std::cout << "pong" << std::endl;
        } else if (line.rfind("loaded ", 0) == 0) {
            std::cout << (mapped(line.substr(7)) ? "yes" : "no") << std::endl;
        } else if (line == "rss") {
            std::cout << "rss " << residentKilobytes() << std::endl;
        } else {
            player->send(line);
        }
    }
    player.reset();
    return 0;
}
