#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Image;
class Node;
class ParticleEffect;
class Text;
}  // namespace engine

namespace store {

// Announces a granted bonus: a title picture by the kind of bonus, up to three lines, the chips
// and the hammers credited, with sparkles while it is the top popup.
class BonusWindow : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "BonusWindow";
    // One sparkle per selectable game id.
    static constexpr std::size_t kSparkles = 6;

    enum WindowType : int32_t {
        NL_BONUS_TITLE_NAME = 0,
        SPECIAL_BONUS = 1,
        WELCOME_BONUS = 2,
        FACEBOOK_BONUS = 3,
        DAILY_BONUS = 4,
        NUMBER_BONUS = 5,
    };

    struct Parts {
        engine::Ref<engine::Node> normalBonusTitle, nlBonusTitle, welcomeBonusTitle;
        engine::Ref<engine::Image> chip, hammer;
        engine::Ref<engine::Text> chipsText, hammerText, text1, text2, text3;
        std::array<engine::Ref<engine::ParticleEffect>, kSparkles> particleSystem;
        engine::Ref<engine::ParticleEffect> hammerParticle;
        engine::Ref<engine::Node> plus;
    };

    explicit BonusWindow(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);
    // The window that exists, or null.
    static BonusWindow* Instance() { return instance_.get(); }

    void setData(int32_t bonusType, const std::string& infoMessageH1, const std::string& infoMessageH2,
                 const std::string& infoMessageH3, int64_t bonusChips, int64_t hammerChips);
    void onOkClicked();

    // --- the popup's steps ---
    void newPopupAdded(shell::StackedPopup& popup) override;
    void startPopupOpen() override;
    void onOpenComplete() override;
    void onCloseComplete() override;
    void popupClosed(CloseType closeType) override;

    const Parts& parts() const { return parts_; }
    int32_t bonusType() const { return bonusType_; }
    bool sparkling() const;

  protected:
    void awake() override;

  private:
    void startEffects();
    void stopEffects();
    void trackNumberBonus(const std::string& name) const;

    static inline engine::Ref<BonusWindow> instance_;
    Parts parts_;
    int32_t bonusType_ = -1;
    int64_t bonusChips_ = 0;
    bool isStartCalled_ = false;
};

}  // namespace store
