#pragma once

#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace store {

// What the two referral chip popups share: a title, the game's chip, the amount and OK.
class ChipsAwardPopup : public shell::BasePopup {
  public:
    struct Parts {
        engine::Ref<engine::Text> chipsAmount;
        engine::Ref<engine::Image> chip;
    };

    explicit ChipsAwardPopup(Parts parts) : parts_(std::move(parts)) {}

    void setAmount(const std::string& text);
    void OnOkayClicked();
    void startPopupOpen() override;

  protected:
    template <class Popup>
    static void buildWith(engine::Node& root, const std::string& title);
    // Whether the chip takes the current game's icon in this scene.
    virtual bool gameSpecificChipHere(int scene) const = 0;

  private:
    Parts parts_;
};

// The chips a valid referral code brought.
class SuccessfullChipsAddedPopUpIF : public ChipsAwardPopup {
  public:
    static constexpr const char* CLASSNAME = "SuccessfullChipsAddedPopUpIF";
    using ChipsAwardPopup::ChipsAwardPopup;
    static void build(engine::Node& root);

  protected:
    bool gameSpecificChipHere(int scene) const override;
};

// The chips a friend's joining brought, shown in the lobbies.
class BonusPopUpIFScript : public ChipsAwardPopup {
  public:
    static constexpr const char* CLASSNAME = "BonusPopUpIFScript";
    using ChipsAwardPopup::ChipsAwardPopup;
    static void build(engine::Node& root);

  protected:
    bool gameSpecificChipHere(int scene) const override;
};

}  // namespace store
