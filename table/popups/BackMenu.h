#pragma once

#include <array>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"
#include "table/model/BackMenuLayout.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace table {

class SwitchTableText;

// The in-table menu behind the header's back button: exit to lobby, switch table, and two mode
// buttons that are the store and the settings or, with the switch-game feature on, shortcuts to
// the two other games. Once the player leaves or switches, the menu stays shut until the next
// table start makes it afresh.
class BackMenu : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "BackMenu";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Game/BackMenu";
    // The template root\'s name, under its parent.
    static constexpr const char* kNodeName = "BackMenu";

    struct ModeButton {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> icon, tag;
        engine::Ref<engine::Text> tagText, caption, gameName;
    };
    struct Parts {
        engine::Ref<engine::Button> exitButton, switchTableButton;
        engine::Ref<engine::Text> ExitToLobby_Labl, SwitchTable_Labl;
        engine::Ref<engine::Image> thirdIcon;
        std::array<ModeButton, 2> modeButtons;
        engine::Ref<SwitchTableText> switchTableText;
    };

    explicit BackMenu(Parts parts) : parts_(std::move(parts)) {}
    // The template: the menu's four buttons under root, bound to their handlers.
    static BackMenu& build(engine::Node& root);
    // The one menu under that popup layer, made on first use.
    static BackMenu& on(engine::Node& popupLayer);

    void startPopupOpen() override;
    // Closes at once with the click, as closeMenu does.
    void hidePopup() override;

    void onExitToLobby();
    void switchTable();
    void onStoreClick() { modeButtonTapped(0); }
    void onSettingsClick() { modeButtonTapped(1); }
    void enableSwitchTableBut(bool isEnabled);
    void closeMenu();
    void setSwitchTableLabel(const std::string& text);

    bool isSceneChanging = false;
    const Parts& parts() const { return parts_; }
    const BackMenuLayout& layout() const { return layout_; }

  private:
    void layOut();
    void modeButtonTapped(int index);
    void hideAtOnce();

    Parts parts_;
    BackMenuLayout layout_;
};

}  // namespace table
