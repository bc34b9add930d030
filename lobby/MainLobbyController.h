#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lobby/LobbyParentController.h"
#include "lobby/widgets/PlayButtonData.h"

namespace CommonMessage {
class ReturningBonusResponse;
}

namespace lobby {

// The main lobby (scene 3): one tile per game from the server's main-lobby answer, the tile
// press that loads the game's assets and opens its lobby, the daily claim, the once-per-player
// coin and chip account request, the returning-bonus calendar and the rummy edition's upgrade
// acknowledgement.
class MainLobbyController : public LobbyParentController {
  public:
    static constexpr const char* kRootName = "MainLobbyController";
    static constexpr const char* kTweenGroup = "MainLobby";
    static constexpr float kFadeInDelay = 0.35f;

    struct Tile {
        int32_t itemId;
        const char* buttonName;
        int32_t gameId;
        int16_t lobbyScene;
    };
    static const std::vector<Tile>& tileTable();
    // The tile records for the server's item list, in its order; unknown ids have no tile.
    static std::vector<PlayButtonData> tilesFor(const std::vector<int32_t>& items);

    explicit MainLobbyController(std::string className, Layers layers = {})
        : LobbyParentController(std::move(className), std::move(layers)) {}
    static MainLobbyController* Instance();

    void onSceneLoad(const Dictionary& loadData) override;
    void handleAccDetResponce(const CommonMessage::AccountDetailResponse& account) override;
    void addPlayNowButtons() override;
    void playNowButtonClicked(const std::string& btnName) override;
    // The main lobby asks for no stake templates.
    void sendTemplateRequest() override {}

    void killConversionRelatedAnimation();
    void sendQZtoXJNujSeen();
    void FadeAnimForButtons();
    void ShowBtnShrinkAnim(int16_t gameSceneID, int32_t gameID);

  protected:
    void start() override;

  private:
    // The coin and chip account request goes out once per player and device.
    void requestAccountNoticeOnce();
};

}  // namespace lobby
