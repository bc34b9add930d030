/*
 * Gives platform tests a real engine that moves only when step() is called, and turns the recorded
 * requests back into data that is easy to compare. SetUp clears the process-wide state before the
 * first scene loads. A test then starts what it needs, steps some frames and reads urls() or
 * actions(). TearDown destroys the nodes, runs one more frame and only then clears the shared
 * state again.
 */
#pragma once

// A headless engine on a manual clock, a fresh preference store, the tracking sender on the fake
// HTTP transport, and clean shared state before and after each test.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/PlatformHooks.h"
#include "platform/android/AndroidNativeCall.h"
#include "platform/automation/MessageBank.h"
#include "platform/native/NativeCall.h"
#include "platform/tracking/TrackingData.h"
#include "platform/tracking/TrackingUtility.h"
#include "shell/HookBags.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/DeviceData.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "tests/shell/PrefsFixture.h"
#include "tests/support/HttpFakeClient.h"

namespace platform {

class PlatformFixture : public shell::PrefsFixture {
  protected:
    void SetUp() override {
        shell::PrefsFixture::SetUp();
        clearShared();
        engine_.registerScene(0, [](engine::Engine& e) { e.createRoot("Scene"); });
        engine_.loadScene(0);
    }
    void TearDown() override {
        // Components go while the fakes the tests gave them still exist.
        for (engine::Node* root : engine_.roots())
            root->destroy();
        // The frame after destroy() comes before clearShared(), so the nodes are dealt with while
        // the shared state is still in place.
        step();
        clearShared();
        shell::PrefsFixture::TearDown();
    }

    // Singletons live as long as the process, so a value left here would reach the next test.
    // GameData is reset field by field and its URL queries are not among the fields, so tests must
    // cope with keys set earlier in the run.
    static void clearShared() {
        NativeCall::setFactory({});
        shell::HookBags::resetAll();
        TrackingData::Instance().reset();
        TrackingUtility::setBaseURL("https://collector.test");
        TrackingUtility::setSessionID("S1");
        MessageBank::instance().init(false);
        MessageBank::instance().setChannel(nullptr);
        MessageBank::instance().clear();
        AndroidNativeCall::isMultiPermissionAsked = false;
        shell::GameData& game = shell::GameData::instance();
        game.sessionId.clear();
        game.isTestingDevice = false;
        game.bundleVersionCode = 0;
        game.app = {};
        shell::DeviceData::instance() = shell::DeviceData{};
        shell::UserData::instance() = shell::UserData{};
    }

    // A node kept across scenes holding the tracking sender, started.
    TrackingUtility& startTracking(const std::string& appIdentifier = "com.brennick.kestova.playstore") {
        auto& sender = platformNode().addComponent<TrackingUtility>(http_, appIdentifier);
        step();
        // Set after the frame that starts the sender, so this address holds whatever that start
        // did to it.
        TrackingUtility::setBaseURL("https://collector.test");
        return sender;
    }

    // Made on first use and then reused, so several components can share the node.
    engine::Node& platformNode() {
        if (!platformNode_) {
            platformNode_ = &engine_.createRoot("Platform");
            platformNode_->keepAcrossScenes();
        }
        return *platformNode_;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine_.step(1.0f / 60);
    }

    // The addresses requested so far.
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const auto& r : http_.requests())
            out.push_back(r->url());
        return out;
    }

    // The query of a collector address as named parts, in order.
    static std::vector<std::pair<std::string, std::string>> queryOf(const std::string& url) {
        // Nothing is decoded, and repeated names are kept. "x?a=1&b" gives (a, "1") and (b, ""),
        // and an address without "?" gives an empty list.
        std::vector<std::pair<std::string, std::string>> parts;
        const std::size_t q = url.find('?');
        std::string rest = q == std::string::npos ? "" : url.substr(q + 1);
        while (!rest.empty()) {
            const std::size_t amp = rest.find('&');
            const std::string piece = rest.substr(0, amp);
            const std::size_t eq = piece.find('=');
            // Without "=" the find result is npos, so substr(0, npos) takes the whole piece as the
            // name.
            parts.emplace_back(piece.substr(0, eq), eq == std::string::npos ? "" : piece.substr(eq + 1));
            rest = amp == std::string::npos ? "" : rest.substr(amp + 1);
        }
        return parts;
    }

    // The tracked actions, each as (st1, st2, st3, n, v).
    std::vector<std::vector<std::string>> actions() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& url : urls()) {
            // Only action addresses count. Launches, sent to "/l?", and other paths are left out.
            if (url.find("/a?") == std::string::npos)
                continue;
            std::map<std::string, std::string> parts;
            for (auto& [k, v] : queryOf(url))
                parts[k] = v;
            // operator[] yields an empty text for a part the address lacks, so each action has
            // five entries.
            out.push_back({parts["st1"], parts["st2"], parts["st3"], parts["n"], parts["v"]});
        }
        return out;
    }

    // The order of these members matters: the engine takes the clock and the client takes the
    // engine. Destruction runs in reverse, so each goes before what it refers to.
    engine::ManualClock clock_;
    engine::Engine engine_{clock_};
    HttpFakeClient http_{engine_};
    engine::Node* platformNode_ = nullptr;
};

}  // namespace platform
