#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine
namespace shell {
class LabelTick;
}
namespace table {
class TablePot;
}

namespace teenpatti {

// The table's jackpot: the meter counting to the server's value, the user's share rising from
// the pot into it, the hint about the jackpot (a few times only), the banner when a player at
// the same stake won it, and the consolation popup with its explanation. The server fills and
// pays the jackpot; this only shows it.
class JackpotScript : public engine::Component {
  public:
    static constexpr const char* kName = "Jackpot";
    static constexpr float kBannerSeconds = 5, kHintSeconds = 15, kHintAfterRound = 5, kPopupSeconds = 15;

    static std::unique_ptr<JackpotView> create(engine::Node& layer, table::TablePot& pot);

    void showTotalJackpot(int64_t value, bool show);
    engine::Node* meter() const { return meter_.get(); }
    // The share of the user's last pot; nothing for -1.
    void showShare(int64_t share);
    void showWinningText(bool show);
    void showHint(bool show);
    void killHint();
    void handleHintCloseTime();
    void showConsolation(int64_t amount);
    void openInsurance();
    void showBroadcast(const std::vector<std::string>& params, int64_t fbUid, const std::string& botImage);
    void showWinnerBanner(const std::string& name, const std::string& amount, const std::string& pictureUrl);

    table::TablePot* pot = nullptr;

  private:
    void build();
    void loadPicture(const std::string& url);

    engine::Ref<engine::Node> meter_;
    engine::Ref<shell::LabelTick> meterValue_;
    engine::Ref<engine::Node> share_;
    engine::Ref<engine::Text> shareText_;
    engine::Ref<engine::Node> hint_;
    engine::Ref<engine::Node> tick_;
    engine::Ref<engine::Node> banner_;
    engine::Ref<engine::Image> picture_;
    engine::Ref<engine::Text> bannerName_;
    engine::Ref<engine::Text> bannerAmount_;
    engine::TweenHandle hintTimer_;
    engine::TweenHandle bannerTimer_;
    engine::SequenceHandle shareRun_;
};

}  // namespace teenpatti
