#pragma once
// Saves the progress when the app goes to the background and when it quits. Placed by the scene
// design on an object that lives for the whole run (the code never creates it).
#include "engine/core/Behaviour.h"

class GameSaverApplication : public engine::Behaviour {
public:
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
};
