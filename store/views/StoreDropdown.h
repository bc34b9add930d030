#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
namespace shell {
class ShellHooks;
}

namespace store {

// The store's currency choice: a header naming the currency shown and a panel with one button
// per other currency; a choice asks the server for that currency's catalogue.
class StoreDropdown : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "StoreDropdown";
    static constexpr int kCurrencies = 4;
    static constexpr float initDropdownPosY = 400;
    static constexpr float finalDropdownPosY = 97;
    // The list slides open in this long and shut in kSlideUpTime; the clear background behind it
    // stays a while after it has shut, so a second tap meant for the list lands on nothing.
    static constexpr float slideDownTime = 0.3f;
    static constexpr float kSlideUpTime = 0.2f;
    static constexpr float kTransparentBGDelay = 0.8f;
    // Close types.
    static constexpr int kCloseAutomatic = 0, kCloseHeader = 1, kCloseBackKey = 2, kCloseBackground = 3,
                         kCloseHint = 4, kCloseChosen = 5;

    struct Parts {
        engine::Ref<engine::Text> txtHeader;
        engine::Ref<engine::Node> dropdown, darkBG, transparentBG, imgArrowDown, imgArrowUp, nuj;
        std::array<engine::Ref<engine::Button>, kCurrencies> gameButtons;
    };

    explicit StoreDropdown(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& parent);
    static StoreDropdown* instance() { return instance_.get(); }
    // The currency's name ("" for an unknown id).
    static std::string currencyName(int32_t gameId);
    // The back key closes the open list, and nothing else, while there is one.
    static void hookBackKey(shell::ShellHooks& hooks);
    bool listOpen() const;

    void headerClicked(int closeType);
    void btnClicked(int32_t gameID);
    void showDropDown(bool isShow);
    void sendStoreRequest(int32_t gameID);
    bool isDropdownVisible() const { return isDropdownVisible_; }
    int32_t oldCurrency() const { return oldCurrency_; }

  protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    void setUp();
    void hideDropDown(int closeType);
    void showCurrency(int32_t gameId);
    void slide(float y, float seconds, bool closing);
    std::string balance() const;

    static inline engine::Ref<StoreDropdown> instance_;
    Parts parts_;
    bool isDropdownVisible_ = false;
    int32_t oldCurrency_ = 0;
};

}  // namespace store
