#pragma once

#include <string>

namespace engine {

class Runtime;

// Which of the engine's systems a runtime runs. AddTo adds them in the one order the frame
// relies on, so the program (which takes them all) and a test (which takes what it exercises)
// step theirs alike.
struct EngineSystems {
    bool platform = false;  // input sampling and the device's end of frame
    bool events = false;    // pointer routing through the interface
    bool audio = false;
    bool audioDevice = false;   // without it the voices and the record of what played remain
    std::string audioDir = {};  // empty: the assets beside the program
    bool cameraRigs = false;
    bool renderer = false;  // needs a GL context
    bool physics = false;
    bool tweens = false;
    std::string content = {};  // the content folder; empty for none

    void AddTo(Runtime& rt) const;
};

}  // namespace engine
