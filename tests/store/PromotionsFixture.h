/*
 * Replaces the outgoing services with recorders, so a test acts on a window, runs some seconds and
 * then asks what was sent or tracked. SetUp hooks the services before it installs the promotion
 * roles and loads the startup bundles, and TearDown takes the roles and services away before the
 * shell fixture goes. The counting helpers read lists that grow through a test, so tests clear
 * them to look at one step alone.
 */
#pragma once

// The promotions on the manual clock: the shell fixture with the store's templates and the
// promotion roles, every message sent and every tracking event recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "messages/JavaWrapper.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameData.h"
#include "store/StoreTemplates.h"
#include "store/promotions/PromotionRoles.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

class Promotions : public shell::ShellFixture {
  protected:
    void registerTemplates() override { store::StoreTemplates::registerAll(assets.templates()); }
    void SetUp() override {
        ShellFixture::SetUp();
        auto& services = shell::ControllerServices::instance();
        // The services are one shared instance, so handlers from elsewhere are dropped before
        // these are set. The new ones capture this fixture and must not outlive it, hence the
        // second reset in TearDown.
        services.reset();
        services.sendMessage = [this](CommonLibrary::AbstractMessage& m) {
            sent.push_back(CommonLibrary::JavaWrapper::write(m));
            sentIds.push_back(m.classID);
        };
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) { tracked.push_back(e); };
        store::PromotionRoles::installAll();
        shell::GameData::instance().bonusInfo.reset();
        loadStartupBundles();
    }
    void TearDown() override {
        shell::LobbyPopupRoles::install(nullptr);
        shell::WidgetRoles::reset();
        shell::ControllerServices::instance().reset();
        ShellFixture::TearDown();
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 2.1 s becomes 126 frames.
    void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }
    int sentOf(int32_t classId) const {
        return static_cast<int>(std::count(sentIds.begin(), sentIds.end(), classId));
    }
    int trackedOf(const std::string& name) const {
        int n = 0;
        for (const auto& e : tracked)
            n += e.name == name;
        return n;
    }
    // The newest event of that name, or null. It points into the list, so clearing the list or
    // recording another event can leave it dangling.
    const CommonLibrary::TrackingEvent* lastTracked(const std::string& name) const {
        for (auto it = tracked.rbegin(); it != tracked.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
    // A null node counts as not shown, and an active node under an inactive parent does too.
    static bool shown(const engine::Node* n) { return n && n->activeInHierarchy(); }
    template <class T>
    static bool shown(const engine::Ref<T>& w) {
        return w && w->node().activeInHierarchy();
    }
    template <class T>
    T* popup(int layerNumber) {
        return shell::PrefabInstantiator::Instance().getLoadedPopup<T>(layerNumber, false);
    }

    std::vector<std::string> sent;
    std::vector<int32_t> sentIds;
    std::vector<CommonLibrary::TrackingEvent> tracked;
};

}  // namespace
