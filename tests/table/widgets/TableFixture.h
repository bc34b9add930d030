#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/HeadlessAudio.h"
#include "engine/Node.h"
#include "shell/media/AudioPlayer.h"
#include "tests/shell/PrefsFixture.h"

namespace table {

// An engine on the manual clock with the sound player of the boot scene, stepped at 60 frames
// a second.
class TableFixture : public shell::PrefsFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    TableFixture() : engine_(clock_), backend_(clock_), audio_(backend_) {
        audio_.addClip(
            {shell::AudioPlayer::TIMER_ALERT, std::make_shared<const std::vector<uint8_t>>(4, uint8_t{1})});
        audio_.addClip({"FLIP", std::make_shared<const std::vector<uint8_t>>(4, uint8_t{1})});
    }

    void SetUp() override {
        shell::PrefsFixture::SetUp();
        auto& boot = engine_.createRoot("Boot");
        boot.keepAcrossScenes();
        boot.addComponent<shell::AudioPlayer>().setAudio(&audio_);
        root_ = &engine_.createRoot("Table");
    }

    // Runs frames until `seconds` more have passed.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            engine_.step(kFrame);
    }
    void frame() { engine_.step(kFrame); }

    engine::ManualClock clock_;
    engine::Engine engine_;
    engine::HeadlessAudio backend_;
    engine::Audio audio_;
    engine::Node* root_ = nullptr;
};

}  // namespace table
