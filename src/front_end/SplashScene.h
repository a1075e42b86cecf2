#pragma once
// The first scene: makes sure the sound, music and vibration settings exist,
// fixes the frame rate, and after three seconds loads the next scene. A tap
// (the scene's full-screen "SkipSplash" button) or any key goes on at once.
#include <string>

#include "platform/core/Component.h"

class SplashScene : public pulp::Component {
    PULP_COMPONENT(SplashScene)
public:
    void VisitFields(pulp::FieldVisitor& v) override { v("levelName", levelName); }
    void OnFirstActive() override;
    void OnFrame() override;  // any key skips the wait

    // Starts the wait-and-load again.
    void CallLoadScene();

    std::string levelName;

private:
    pulp::Routine WaitAndLoad();
    // Loads levelName; a skip and the end of the wait never both load it.
    void LoadNow();
    bool _loading = false;
};
