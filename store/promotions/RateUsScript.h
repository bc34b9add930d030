#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace store {

// The five-star rating popup: a high rating goes to the app's store page, a low one to the
// feedback form, which carries the player, the session, the rating and the games played.
class RateUsScript : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "RateUsScript";
    static constexpr int32_t kRows = 5;
    static constexpr int32_t minimumSelectedValueToRateUs = 4;
    static constexpr float kOpenUrlsDelay = 1.0f;
    // The built-in feedback forms; their last query value is left open for the appended text.
    static constexpr const char* kRummyFeedbackForm =
        "https://forms.brennick.example/palvane/feedback?entry.1679434508&entry.107569975&entry.1284284275=";
    static constexpr const char* kFeedbackForm =
        "https://forms.brennick.example/feedback?usp=pp_url&entry.107569975&entry.1284284275=";

    struct Parts {
        // Ordered from five lit stars (first) to one (last).
        std::array<engine::Ref<engine::Node>, kRows> yellowStarRows;
        engine::Ref<engine::Text> titleyellow;
    };

    explicit RateUsScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void rowButtonClicked(int32_t rownumber);
    void onSubmitBtnClick();
    void setDefaultValues();
    int32_t rating() const { return rowClicked_; }

    // The feedback address for a rating: the server's form when it sent one, else the edition's,
    // with the player, session, rating and games played appended (escaped).
    static std::string feedbackUrl(int32_t rating);

    void startPopupOpen() override;
    void popupClosed(CloseType closeType) override;

  private:
    static void openUrls(int32_t rating);

    Parts parts_;
    int32_t rowClicked_ = 0;
};

}  // namespace store
