#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "games/teenpatti/model/ForceSideShowRules.h"
#include "games/teenpatti/views/BottomBarGamePlayButtons.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace teenpatti {

class ForceCardUseConfirmPopup;

// The force tokens at the table: the badge with the player's count, the force side-show button
// with its price on the turns where a side show is allowed, the confirmation asked the first few
// times and the information popup. Only while the server's features switch it on; the server
// decides the outcome of the forced side show itself.
class ForceTokensDisplay : public engine::Component {
  public:
    static constexpr const char* kName = "ForceTokens";
    static constexpr const char* kAttemptsKey = "forceSideShowAttempts";
    static constexpr int32_t kForceSideShowAction = 6;

    // Builds the view on the layer; the bar is where the stake to play comes from and the action
    // goes. The returned object is what the table controller drives.
    static std::unique_ptr<ForceTokensView> create(engine::Node& layer, BottomBarGamePlayButtons& bar);

    void updateData();
    void showBadge(bool show);
    void setAvailable(int64_t tokens);
    void showButton(bool show);
    void showPopup(const std::string& type, bool show);
    // The button's press and the confirmation's yes.
    void press();
    void doForceSideShow();

    bool myTurn = false;
    BottomBarGamePlayButtons* bar = nullptr;

  private:
    void build();
    void drawLabels();
    void showInfo(const std::string& text);

    ForceSideShowRules::Figures figures_;
    int64_t missing_ = 0;
    engine::Ref<engine::Node> badge_;
    engine::Ref<engine::Text> count_;
    engine::Ref<engine::Node> button_;
    engine::Ref<engine::Text> price_;
    // The last confirmation shown, which a new turn closes.
    engine::Ref<ForceCardUseConfirmPopup> confirm_;
};

}  // namespace teenpatti
