#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "shell/controller/DispatcherServices.h"
#include "shell/controller/ParentController.h"
#include "shell/game/SwitchPopUpResponseCommon.h"
#include "shell/game/SwitchTableDetailCommon.h"
#include "transport/SceneControllerSinks.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
namespace shell {
class ContextualDealScript;
class MegaBonusView;
}  // namespace shell
namespace CommonLibrary {
class SignalStrengthIndicator;
}

namespace table {

class BackMenu;
class ChatButton;
class ChatWindowScript;
class GameHeader;
class SwitchGameMinScript;
class SwitchPopupScript;
class TableAnnouncementView;

// Base of every game table's scene controller (rummy, teen patti, poker, twenty-nine, seep). It
// builds the widgets every table shares when the scene starts (header, contextual deal,
// announcement line, back menu), runs the table's scene load, receives the table's chat lines and
// signal level, switches tables, finds a game after a game switch or a mega-bonus offer and shows
// the switch bonus. It holds no game rule; the server decides those.
//
// What a game's table controller does with it:
//  1. Scene start: the base's start runs the shared start and Init(); a game that replaces
//     start() calls tableStart() first, then builds its own widgets. A game that shows the
//     connection icon stores it in signalStrengthIndicator.
//  2. Every frame: a game that replaces update() calls baseUpdate(dt) (the mega-bonus countdown).
//  3. Scene load: a game that overrides onSceneLoad calls this base's first. The base runs the
//     switch-game and mega-bonus follow-ups, then hands the load data to one of the hooks
//     requestTableSetup ("sendSetup"), sendSwitchTableRequest ("switchTable") or
//     continueSceneLoad (anything else).
//  4. The hooks below ("what each game fills in") as the game needs them.
class GameParentController : public shell::ParentController, public CommonLibrary::TableMessageSink {
  public:
    // Index = game id - 1 (1 teen patti, 2 rummy, 3 poker).
    static constexpr std::array<const char*, 3> gameName{"TEEN PATTI", "RUMMY", "POKER"};
    static constexpr float kSwitchBonusSeconds = 5;
    static constexpr const char* kJoinNewTable = "Join New Table";
    static constexpr const char* kSwitchTable = "Switch Table";
    static constexpr const char* kTableIdLabel = "TableIdLabel";
    // Without the server's answer to a leave for a switch by then, the switch is off.
    static constexpr float kSwitchLeaveWaitSeconds = 7;
    static constexpr const char* kSwitchGameCount = "SwitchPopUpGameCount";

    // The scene's layers: layer 1 holds the header and the table-id label, layer 2 the
    // announcement line and the contextual deal.
    struct Layers {
        engine::Ref<engine::Node> layer1, layer2;
    };

    GameParentController(std::string className, Layers layers);
    ~GameParentController() override;

    // The current scene controller when it is a table controller, else null.
    static GameParentController* Instance();

    // --- scene-controller handlers the table base overrides ---
    void onSceneLoad(const Dictionary& loadData) override;
    // "Store" "Display" "GamePlay" "StoreEntered".
    void sendStoreTracking() override;
    engine::Node* getSettingsButton() override;
    // The back menu, not the exit question.
    void onBackKeyPressed() override;
    void initContextualDeal() override;
    // A stored deal still running wins; otherwise this one is stored and shown. A stored deal
    // that cannot be read is dropped and this one replaces it.
    void handleContextualdeal(const CommonMessage::DealContextConfig& dealContextConfig) override;
    // How the teen patti and poker tables take a deal: one for this game and this table goes
    // straight to the deal window, nothing is stored; any other is ignored.
    void showDealForThisTable(const CommonMessage::DealContextConfig& dealContextConfig);
    void megaBonusClaimResponseHandler(const CommonMessage::MegaBonusClaimResponse& response) override;
    void megaBonusDetailsHandler(const CommonMessage::MegaBonusDetails& details) override;

    // --- the table's dispatcher handlers ---
    // A chat line for this table goes to the sender's seat (its quick-chat text when it names
    // one); another player's line plays the notification sound.
    void showChatMessage(const CommonMessage::ChatResponse& chatResponse) override;
    void setSignalStrength(CommonLibrary::SignalStrengthLogic::SignalStrengthStates state) override;

    // --- what each game fills in ---
    // Where the announcement line sits.
    virtual engine::Vec2 getAnnouncementViewPosition() const { return {0, 0}; }
    // How large the announcement band is.
    virtual engine::Vec2 getAnnouncementViewSize() const;
    // Where the chat button sits on layer 1; a table whose players do not chat has none.
    virtual std::optional<engine::Vec2> chatButtonPlace() const { return std::nullopt; }
    // The back menu's exit button, and the deals-rummy lost and result popups.
    virtual void onExitToLobbyClicked() {}
    // The game's take-to-lobby request; the login calls it with true on a table. A game stores
    // the argument in ignoreToLobbyResponse.
    virtual void sendToLobbyRequest(bool /*closeSocket*/) {}
    // Closes the game server connection (a take-to-lobby request of the login does).
    void closeSocket();
    // Each time the announcement line is shown or hidden.
    virtual void showingTableAnnouncement() {}
    // The switch bonus for the option chosen at the switch (shown 5 s), then every stored offer
    // dropped.
    virtual void switchGameBonusPopUp();
    // The switch bonus credited: its popup on popup layer 1 for that long.
    void showSwitchGameGotBonus(int64_t reward, const std::string& text, float autoCloseSeconds);
    // The in-table mega-bonus view, shown when the stored bonus is for this game. Games that
    // override it call this first.
    virtual void showMegaBonusView();
    // Moves the counter to where this table's layout leaves room for it.
    void placeMegaBonusView(engine::Vec2 centre);
    // Back from the background, the mega-bonus view shows the present count at once.
    void onAppResume(int64_t pauseTime) override;
    // The back menu's switch-table label ("Join New Table" on a deals-rummy table).
    virtual std::string switchTableLabel() const { return kSwitchTable; }
    // Scene-load hooks, after the follow-ups: ask the server for the table set-up; send the
    // game's switch-table request for the table left; any other load data.
    virtual void requestTableSetup() {}
    virtual void sendSwitchTableRequest(int64_t /*oldTableId*/, int32_t /*oldTemplateId*/) {}
    virtual void continueSceneLoad(const Dictionary& /*loadData*/) {}
    // Before a same-template table switch reloads the scene (rummy hides its deals bar).
    virtual void beforeSwitchTable() {}
    // The header's score-board button and its request (rummy, not deals rummy).
    virtual bool showsScoreBoardButton() const { return false; }
    virtual void requestScoreBoard() {}
    // The back menu's switch table: true when the game asks first instead (a deals-rummy
    // tournament under way shows its exit alert); before a switch the game forgets its
    // tournament players.
    virtual bool holdSwitchTableForTournament() { return false; }
    virtual void forgetTournamentPlayers() {}
    // The minimised switch button stops wiggling.
    virtual void stopAnim();
    // A chat line on the sender's seat at this table; false when the sender has no seat here.
    // Each game whose players chat answers for its own seats.
    virtual bool showChatOnSeat(int64_t playerId, const std::string& text);
    // The game's quick-chat text for a predefined key; "" for a key it lacks.
    virtual std::string quickChatText(std::string_view key) const;

    // --- shared operations ---
    // The shared widgets: header, contextual deal, announcement line, back menu.
    void Init();
    // The chat popup on popup layer 1, made on first use; shown or hidden.
    ChatWindowScript* getChatWindowScript(bool isVisible);
    void chatBtnClicked();
    // The table's chat button, placed at the scene start when the table has one.
    ChatButton* chatButton() const { return chatButton_.get(); }
    BackMenu* getBackMenu() const { return backMenu_.get(); }
    GameHeader* header() const { return header_.get(); }
    void InitTableAnnouncementView();
    void showTableAnnouncementView(const std::string& line1, int closeTimeInSeconds);
    void removeTableAnnouncementView();
    void showBackMenu(const std::string& type);
    void enableLeaveTableButtons() {}
    void disableLeaveTableButtons() {}
    // Leaves this table for another of the same template: the scene reloads with
    // {"switchTable": [old table id, old template id]} and both ids read 0 until the new
    // table's information arrives.
    void switchGameTable();
    // The table-id label on layer 1 (test servers only; the game data calls it).
    void showTableId(int64_t tableId);
    // The game number of the current game's stored set-up, 0 when none.
    int64_t getGameNumber() const;
    // FindMeAGame with the option chosen at the switch; without one, with game 0.
    void sendFindGameReq();
    void findGame(int32_t gameId, int32_t templateID, bool isFixedLimit, int32_t bonusId, bool isMegaBonus);
    void senFindMeAGameFromMegaBonus();
    // The current game's stored offer at the table (the game stored it first): the minimised
    // button, and the popup with the offer unless its option list came empty.
    void onSwitchPopupRes();
    void onSwitchPopupRes(const shell::SwitchPopUpResponseCommon& offer);
    // The in-table offer popup on popup layer 1 and the minimised button on layer 1, made on
    // first use.
    SwitchPopupScript* getSwitchPopup();
    SwitchGameMinScript* switchGameMin();
    // The minimised button when an offer has made it, else null.
    SwitchGameMinScript* madeSwitchGameMin();
    // The minimised button slid out: the popup goes too, reported as an automatic close.
    void hideSwitchPopupExternally();
    // An option of the in-table switch offer was tapped: with the network up, the loading
    // overlay shows, the switch is remembered with the current game, and the game's leave
    // request for that option is sent. Without an answer in 7 s the switch is off.
    void chooseSwitchOption(int32_t item);
    // The server let the player leave for the chosen option: that game's lobby opens.
    void onSwitchGameHandResponce();
    // The server kept the player at the table: the switch is off.
    void onSwitchGameRefused();
    // The load data of the game's lobby when the table sends the player there. The scene switch
    // closes every popup, so whether the switch offer was open is taken now, for a booted-out
    // player's lobby to show the offer in its own form.
    Dictionary toLobbyData(bool bootOut);

    // --- tracking texts ---
    // The cached account's chips, "" without one.
    static std::string chipsText();
    // "TeenPatti", "Rummy", "Poker"; "" for any other game.
    static std::string gameWord(int32_t gameId);
    // The table id, "_" and the game number; the same with the game id.
    std::string tableGameNumberTag() const;
    std::string tableGameIdTag() const;

    // The option chosen at the switch, from the offer of the game it was chosen in; none when
    // that game holds no offer or the chosen index is outside it.
    static std::optional<shell::SwitchTableDetailCommon> chosenSwitchOption();

    TableAnnouncementView* tableAnnouncementView() const { return tableAnnouncementView_.get(); }
    shell::ContextualDealScript* contextualDealScript() const { return contextualDealScript_; }
    shell::MegaBonusView* megaBonusView() const { return megaBonusView_; }
    const Layers& layers() const { return layers_; }

    engine::Ref<CommonLibrary::SignalStrengthIndicator> signalStrengthIndicator;
    float nextGameDuration = 0;
    bool isFirstGame = true;
    bool ignoreToLobbyResponse = false;

  protected:
    void awake() override;
    void start() override;
    // The connection's signal indicator on layer 1 at that place; it tracks its changes with
    // this table's tags.
    void makeSignalIndicator(engine::Node& layer, engine::Vec3 position);
    // After a table record the back menu's switch-table button is locked for a while; a newer
    // record within that time does not make the lock longer.
    static constexpr float kSwitchTableLockSeconds = 5;
    void lockSwitchTableForAWhile();
    void onDestroy() override;
    // The shared start, Init and the chat button (for games that replace start()).
    void tableStart();
    // The base's contextual-deal steps: false when a stored deal still runs and this one is
    // ignored, true when this one was stored and shown.
    bool takeContextualDeal(const CommonMessage::DealContextConfig& dealContextConfig);

  private:
    // What the signal indicator counts its hints and tracks its changes through.
    shell::DispatcherServices signalServices_;
    void runSwitchFollowUps();
    void dispatchLoadData(const Dictionary& loadData);
    // The game id the switch option was chosen in.
    static int32_t switchSourceGame();

    Layers layers_;
    void abandonSwitch();

    engine::Ref<TableAnnouncementView> tableAnnouncementView_;
    engine::Ref<GameHeader> header_;
    engine::Ref<BackMenu> backMenu_;
    engine::Ref<engine::Text> tableIdLabel_;
    engine::Ref<ChatButton> chatButton_;
    shell::ContextualDealScript* contextualDealScript_ = nullptr;
    shell::MegaBonusView* megaBonusView_ = nullptr;
};

}  // namespace table
