#pragma once

#include <memory>
#include <string>

#include "shell/roles/WidgetRoles.h"

namespace testing_support {

// Widget roles that show nothing, for tests of a lobby or table that do not look at the store,
// promotion or ad widgets; a test that does installs its own fake in that slot afterwards.
struct QuietWidgetRoles {
    struct ContextualDeal : shell::ContextualDealScript {
        void show() override {}
        void hide() override {}
        void setData(const CommonMessage::DealContextConfig&) override {}
        void setHidePopup(bool) override {}
    };
    struct ContextualDealPopup : shell::ContextualDealPopup {
        void hide() override {}
    };
    struct MegaBonusView : shell::MegaBonusView {
        void show() override {}
        void hide() override {}
        engine::Node* node() override { return nullptr; }
        void setData(const CommonMessage::MegaBonusDetails&) override {}
        void OnAppResume() override {}
        bool shown() const override { return false; }
    };
    struct SwitchBonus : shell::SwitchGameBonusPopup {
        void SetData(const shell::SwitchTableDetailCommon&) override {}
        void showPopup(float) override {}
        void hide() override {}
    };
    struct SwitchGotBonus : shell::SwitchGameGotBonusPopup {
        void show() override {}
        void hide() override {}
        void setData(int64_t, const std::string&) override {}
        void showPopup(float) override {}
    };
    struct VideoAdButton : shell::VideoAdLobbyButton {
        void show() override {}
        void hide() override {}
    };

    // Fills every slot afresh.
    static void install() {
        shell::WidgetRoles& roles = shell::WidgetRoles::instance();
        roles.contextualDeal = std::make_unique<ContextualDeal>();
        roles.contextualDealPopup = std::make_unique<ContextualDealPopup>();
        roles.rummyLobbyContextualDealPopup = std::make_unique<ContextualDealPopup>();
        roles.megaBonusView = std::make_unique<MegaBonusView>();
        roles.switchGameBonusPopup = std::make_unique<SwitchBonus>();
        roles.switchGameGotBonusPopup = std::make_unique<SwitchGotBonus>();
        roles.videoAdLobbyButton = std::make_unique<VideoAdButton>();
    }
};

}  // namespace testing_support
