/*
 * Gives storage keys, scene-load keys, button names, dealer texts and tracking words one spelling,
 * so the code that writes a string and the code that reads it cannot drift apart. The class has no
 * state and no functions, and as static constexpr members the constants need no definition in a
 * .cpp file. Nothing here builds a per-player or per-table key: the caller joins the id and the
 * constant in the order given beside it. The strings are const char*, so == between two of them
 * compares addresses; compare through std::string or std::string_view.
 */
#pragma once

#include <cstdint>

namespace shell {

// Names shared across features: storage keys, keys of scene-load data, table texts and the
// vocabulary of tracking events.
class NameConstants {
  public:
    // Keys of scene-load data.
    static constexpr const char* PREV_SCENE_INDEX = "PrevSceneIndex";
    static constexpr const char* BOOT_OUT = "BootOut";
    // The table's switch offer was open when the table sent the player to the lobby.
    static constexpr const char* SWITCH_OFFER_OPEN = "SwitchOfferOpen";

    // Storage keys used by more than one feature. A per-player key is the player id in decimal
    // followed by the constant; a per-table key is the constant followed by the table id.
    static constexpr const char* NUMBER_OF_PLAYERS = "numberOfPlayers";
    // The text has no "message" in it, and it is also the beginning of the next key,
    // contextDealDataReceivedTime. The two stay apart only while lookups use the whole key, not a
    // prefix.
    static constexpr const char* CONTEXT_DEAL_MESSAGE_DATA = "contextDealData";
    static constexpr const char* CONTEXT_DEAL_DATA_RECEIVED_TIME = "contextDealDataReceivedTime";
    static constexpr const char* CONTEXT_DEAL_PRODUCT_ID = "contextDealProductId";
    static constexpr const char* CONTEXT_DEAL_WAITING_TO_SHOW = "contextDealWaitingToShow";
    static constexpr const char* CONTEXT_DEAL_NUMBER = "contextDealNumber";
    static constexpr const char* DIRECT_QZLOBBY = "DIRECT_QZLOBBY";
    // Stored with a double l, unlike the constant's name, and it begins the text of
    // POKER_AUTO_REFIL_NUJ, pokerautorefill_nuj. Changing the spelling would leave values already
    // saved under this key unread.
    static constexpr const char* POKER_AUTO_REFIL = "pokerautorefill";
    static constexpr const char* ZAPR_FIRSTLAUNCH = "ZAPR_FIRSTLAUNCH";
    // This constant and the next are spelled like their values, as are isTeenpattiPlayed and
    // BackToLobby_tooltip further down. Renaming the constant leaves saved data reachable;
    // changing the text does not.
    static constexpr const char* isRummyPlayed = "isRummyPlayed";
    static constexpr const char* isPokerPlayed = "isPokerPlayed";
    static constexpr const char* IS_MEGA_1ST_GAME_PLAYED = "isMegaFirstGamePlayed";
    static constexpr const char* RETURNING_BONUS_POPUP_SHOWN = "returningBonusPopupShown";
    static constexpr const char* IS_MEGA_BONUS_NEW_INFO_SHOWN = "isMegaBonusNewInfoShown";
    static constexpr const char* IS_MEGA_BONUS_EXPIRY_SHOWN = "isMegaBonusExpiryShown";
    static constexpr const char* IS_MEGA_BONUS_INTERMEDIATE_SHOWN = "isMegaBonusIntermediateShown";
    static constexpr const char* IS_MEGA_BONUS_START_NOTIF_SCHEDULED = "isMegaBonusStartNotifScheduled";
    static constexpr const char* IS_MEGA_BONUS_1HOUR_LEFT_NOTIF_SCHEDULED =
        "isMegaBonus1HrLeftNotifScheduled";
    static constexpr const char* IS_MEGA_BONUS_COLLECT_NOTIF_SCHEDULED = "isMegaBonusCollectNotifScheduled";
    static constexpr const char* DID_VIDEO_ONCEWATCHED = "DID_VIDEO_ONCEWATCHED";
    // Player 42's entry is 42storeopenedfromoutofchips. No separator is needed to tell the id from
    // the name, because the decimal id ends where the first letter starts.
    static constexpr const char* STORE_OPENED_FROM_OUTOFCHIPS =
        "storeopenedfromoutofchips";                                              // after the player id
    static constexpr const char* STORE_PSR_GAME_ID = "storepsrgameid";            // after the player id
    static constexpr const char* STORE_SELECTED_GAME_ID = "storeSelectedGameId";  // after the player id

    // Storage keys of one feature each.
    static constexpr const char* CONTEXT_DEAL_POPUP_CLOSE_TIME = "contextDealPopupCloseTime";
    static constexpr const char* CONTEXT_DEAL_LIST = "contextDealList";
    static constexpr const char* MIN_BUY_IN = "MinBuyIn";
    static constexpr const char* SOCKET_CONNECT_COUNT = "SocketConnectCount";
    static constexpr const char* SOCKET_CONNECT_TIMESTAMP = "SocketConnectTimeStamp";
    // Has a capital C inside DisConnect. The text must keep it, since SocketDisconnectTimeStamp
    // would be a different key and a value saved on an earlier run would not be found.
    static constexpr const char* SOCKET_DISCONNECT_TIMESTAMP = "SocketDisConnectTimeStamp";
    static constexpr const char* LOGIN_FBBONUS = "LOGIN_FBBONUS";
    static constexpr const char* BackToLobby_tooltip = "BackToLobby_tooltip";
    static constexpr const char* ZAPR_COUNT = "ZAPR_COUNT";
    static constexpr const char* ZAPR_COOLOFF = "ZAPR_COOLOFF";
    static constexpr const char* TABLE_TYPE = "tableType";
    static constexpr const char* HAS_PLAYED_MY_TURN = "hasPlayedMyTurn";
    static constexpr const char* EXTREME_STAKES_LAUNCH_COUNT = "extremeStakesLaunchCount";
    // HUD is in capitals here but is Hud in the text of HS_HUD_NUJ_SHOWN, so this key is not that
    // one with Count added. The NEXT pair does follow that pattern: HsNextNujShown and
    // HsNextNujShownCount.
    static constexpr const char* HS_HUD_NUJ_SHOWN_COUNT = "HsHUDNujShownCount";
    static constexpr const char* HS_NEXT_NUJ_SHOWN_COUNT = "HsNextNujShownCount";
    static constexpr const char* HS_HUD_NUJ_SHOWN = "HsHudNujShown";
    static constexpr const char* HS_NEXT_NUJ_SHOWN = "HsNextNujShown";
    static constexpr const char* RUMMY_OBJECTIVE_TOOLTIP1_COUNT = "Rummy_Objective_ToolTip1_Count";
    static constexpr const char* RUMMY_OBJECTIVE_TOOLTIP2_COUNT = "Rummy_Objective_ToolTip2_Count";
    static constexpr const char* RUMMY_OBJECTIVE_TOOLTIP3_COUNT = "Rummy_Objective_ToolTip3_Count";
    // Uses a small s in shown, while the three tooltip keys end in _Shown. This text is that of
    // RUMMY_OBJECTIVE_SHOWN followed by _Count, so a prefix match on the shorter key would also
    // take this one.
    static constexpr const char* RUMMY_OBJECTIVE_SHOWN_COUNT = "Rummy_Objective_shown_Count";
    static constexpr const char* RUMMY_OBJECTIVE_SHOWN = "Rummy_Objective_shown";
    static constexpr const char* RUMMY_OBJECTIVE_TOOLTIP1_SHOWN = "Rummy_Objective_ToolTip1_Shown";
    static constexpr const char* RUMMY_OBJECTIVE_TOOLTIP2_SHOWN = "Rummy_Objective_ToolTip2_Shown";
    static constexpr const char* RUMMY_OBJECTIVE_TOOLTIP3_SHOWN = "Rummy_Objective_ToolTip3_Shown";
    static constexpr const char* RUMMY_HELP_FIRST_TIME_SHOWN = "Rummy_Help_First_Time_shown";
    // Table 7's entry is rummyHandCardsList7. With the id last, that text also begins the key of
    // table 71, rummyHandCardsList71, so entries must be matched as whole keys.
    static constexpr const char* RUMMY_HAND_CARDS_LIST = "rummyHandCardsList";  // before the table id
    // The player id comes last here, against the usual order for per-player keys: player 42 has
    // WELCOME_NEW_QZ42. Joining the parts the other way round would name a different entry.
    static constexpr const char* WELCOME_NEW_QZ = "WELCOME_NEW_QZ";             // before the player id
    // The stored spelling is varitionshow, which cannot be worked out from the constant's name.
    // Entries saved under it are found only by these exact letters.
    static constexpr const char* VARIATION_SHOWS = "varitionshow";
    static constexpr const char* isTeenpattiPlayed = "isTeenpattiPlayed";
    static constexpr const char* POKER_AUTO_REFIL_NUJ = "pokerautorefill_nuj";
    static constexpr const char* STORE_SELECT_GAME_NUJ_SHOWN =
        "storeSelectGameNujShown";  // after the player id
    static constexpr const char* HS_NUJ_SHOW_COUNT = "HsNujShowCount";
    static constexpr const char* ZAPR_PERMISSIONSHOWN = "ZAPR_PERMISSIONSHOWN";

    // Button names matched by the rummy high-stakes display.
    static constexpr const char* BUTTON_HS_UP_ARROW = "btnRaise";
    static constexpr const char* BUTTON_HS_DOWN_ARROW = "btnDecrease";
    static constexpr const char* BUTTON_HS_HUD_CHIPS = "Button_hs_hud_chips";

    // Rummy dealer messages.
    static constexpr int32_t DEALER_MESSAGE_ID_CARD_PICK = 1;
    // The ids tell the action, not the wording: 1 goes with two pick texts and 2 with two discard
    // texts, so whoever turns an id into text must also choose between the plain and the _FIRST
    // form.
    static constexpr int32_t DEALER_MESSAGE_ID_CARD_DISCARD = 2;
    static constexpr const char* DEALER_MESSAGE_NAME_CARD_PICK = "Pick a Card first";
    static constexpr const char* DEALER_MESSAGE_NAME_CARD_DISCARD =
        "Please discard an unwanted card to finish your move";
    // Unlike the plain pick text, this one announces the turn. FIRST belongs to the constant's
    // name only; the word "first" appears in the other text, "Pick a Card first".
    static constexpr const char* DEALER_MESSAGE_NAME_CARD_PICK_FIRST = "It's your turn, pick a card";
    static constexpr const char* DEALER_MESSAGE_NAME_CARD_DISCARD_FIRST =
        "Discard an unwanted card to complete your move";

    // Values of the tracking record's fields.
    static constexpr const char* LOW_BALANCE_REGULAR = "LowBalanceRegular";
    static constexpr const char* LOW_BALANCE_HS = "LowBalanceHS";
    static constexpr const char* LOW_BALANCE_BET = "LowBalanceBet";
    static constexpr const char* LOBBY = "Lobby";
    static constexpr const char* GAME_SCREEN = "GameScreen";
    static constexpr const char* GAME = "Game";
    static constexpr const char* TUTORIAL = "Tutorial";
    static constexpr const char* GAME_PLAY = "GamePlay";
    static constexpr const char* STORE = "Store";
    static constexpr const char* CONNECTIVITY = "Connectivity";
    static constexpr const char* SETTINGS = "Settings";
    static constexpr const char* RUMMY_INFO_TAP = "RummyInfoTap";
    static constexpr const char* SIGNIN_SCREEN = "SignInScreen";
    static constexpr const char* LOADING = "Loading";
    static constexpr const char* CHAT = "Chat";
    static constexpr const char* BACK_MENU = "BackMenu";
    static constexpr const char* MENU_BTN_LOBBY = "MenuBtnLobby";
    static constexpr const char* MULTILINGUAL = "MultiLingual";
    static constexpr const char* FCONNECT = "Fconnect";
    static constexpr const char* APP_SWITCH = "AppSwitch";
    static constexpr const char* RATE_US = "RateUs";
    static constexpr const char* PUSH_NOTIFICATIONS = "PushNotifications";
    static constexpr const char* SCRATCH_CARD = "Scratchcard";
    static constexpr const char* NUJ = "NUJ";
    static constexpr const char* MULTI_HIGH_STAKES = "MultHS";
    static constexpr const char* CLICK = "Click";
    static constexpr const char* DISPLAY = "Display";
    static constexpr const char* SWIPE = "Swipe";
    static constexpr const char* DRAG = "Drag";
    static constexpr const char* FB = "FB";
    static constexpr const char* SEND = "Send";
    static constexpr const char* ML_POPUP = "MLPopup";
    static constexpr const char* ENTER_TUTORIAL = "EnterTutorial";
    // The deck values put Click in front, so DECK_CLOSED gives ClickClosedDeck: a click on the
    // closed deck, not the closing of a deck.
    static constexpr const char* DECK_CLOSED = "ClickClosedDeck";
    static constexpr const char* DECK_OPEN = "ClickOpenDeck";
    static constexpr const char* HAND_ADD = "HandAdd";
    static constexpr const char* HAND_GROUP = "HandGroup";
    static constexpr const char* HAND_DISCARD = "HandDiscard";
    static constexpr const char* EVENT_BTN_FINISH = "BtnFinish";
    static constexpr const char* BTN_DECLARE = "BtnDeclare";
    static constexpr const char* BTN_DECLARE_TIMEOUT = "BtnDeclareTimeOut";
    // Both answers say Fin, not Finish, so filtering records on the text Finish misses them, while
    // it does match BtnFinish, FinishDropTick and FinishDropUntick.
    static constexpr const char* FINISH_YES = "ClickFinYes";
    static constexpr const char* FINISH_NO = "ClickFinNo";
    // Code refers to BTN_CANCLE while the value is BtnCancel; take the value, not the constant's
    // name, when tracing a record back to this line.
    static constexpr const char* BTN_CANCLE = "BtnCancel";
    static constexpr const char* GAME_DROP_SWITCH = "GameDropSwitch";
    static constexpr const char* GAME_BTN_DISCARDED_CARDS = "GameBtnSeeDiscarded";
    static constexpr const char* RUMMY_INFO_SHOWN = "RummyInfoShown";
    static constexpr const char* RUMMY_INFO_CLOSE = "RummyInfoClosed";
    static constexpr const char* GAME_BTN_HAND_SCORE = "GameBtnHandScore";
    // The store has separate words for the menu button and the game button, which keeps the origin
    // of a click in the record; the value of STORE_ENTERED does not carry it.
    static constexpr const char* MENU_BTN_STORE = "MenuBtnStore";
    static constexpr const char* GAME_BTN_STORE = "GameBtnStore";
    static constexpr const char* STORE_ENTERED = "StoreEntered";
    static constexpr const char* STORE_CLOSE = "StoreClose";
    static constexpr const char* RECONNECTION = "ReconnectionClient";
    static constexpr const char* KICKOUT_OKAY = "KickOutSelectOkay";
    // Starts with GameBtn, unlike the Settings words that follow, so a filter on the prefix
    // Settings catches the sound, vibration and logout events but not this button.
    static constexpr const char* SETTINGS_BUTTON = "GameBtnSettings";
    static constexpr const char* SETTINGS_SOUND_OFF = "SettingsSoundOff";
    static constexpr const char* SETTINGS_SOUND_ON = "SettingsSoundOn";
    static constexpr const char* SETTINGS_VIBRATION_OFF = "SettingsVibrateOff";
    static constexpr const char* SETTINGS_VIBRATION_ON = "SettingsVibrateOn";
    static constexpr const char* SETTINGS_FB_LOGOUT = "SettingsLogoutFB";
    static constexpr const char* GAME_INFO_BTN = "GameBtnInfo";
    static constexpr const char* RUMMY_GAME_INFO_BTN = "RummyGameBtnInfo";
    // Breaks the pattern of the two values above: they end in GameBtnInfo, this one in InfoShown,
    // so a filter on that ending leaves Teen Patti out.
    static constexpr const char* TEENPATTI_GAME_INFO_BTN = "TeenPattiInfoShown";
    static constexpr const char* SIGNIN_ATTEMPTED = "SignInAttempted";
    static constexpr const char* SERVER_CONNECT_START = "ServerConnectStart";
    static constexpr const char* FB_AUTH_DISPLAY = "FBAuthDisplay";
    static constexpr const char* FB_AUTH_FAIL = "FBAuthFail";
    static constexpr const char* DROP_TICK = "FinishDropTick";
    static constexpr const char* DROP_UNTICK = "FinishDropUntick";
    static constexpr const char* CLICKED_ON_ME = "GameBtnSelfie";
    static constexpr const char* CLICKED_ON_OTHERS = "GameBtnOtherFace";
    // Opening has three words, a general one and one each for Teen Patti and rummy, while closing
    // has only CHAT_CLOSED, which does not tell the game. GameBtnChatEnter is also the tail of the
    // other two, so a substring test would count all three together.
    static constexpr const char* CHAT_OPENED = "GameBtnChatEnter";
    static constexpr const char* TEENPATTI_CHAT_OPENED = "TeenpattiGameBtnChatEnter";
    static constexpr const char* RUMMY_CHAT_OPENED = "RummyGameBtnChatEnter";
    static constexpr const char* CHAT_CLOSED = "GameBtnChatCancel";
    static constexpr const char* DEVICE_BACK = "DeviceBack";
    static constexpr const char* GAME_BTN_BACK = "GameBtnBack";
    static constexpr const char* MENU_BTN_SWITCH = "MenuBtnSwitch";
    static constexpr const char* CLICKED_FREE_CHIPS = "ClickedFreeChips";
    static constexpr const char* LANGUAGE_CHANGED = "LanguageChange";
    static constexpr const char* CLICKED_FCONNECT = "ClickedFconnect";
    static constexpr const char* PREDEFINED_CHAT = "PredefinedMessage";
    static constexpr const char* USER_LEAVES = "UserLeaves";
    static constexpr const char* USER_RETURNS = "UserReturns";
    static constexpr const char* ENTER_LOBBY = "EnterLobby";
    static constexpr const char* CLOSED_RATE_US = "ClosedRate";
    static constexpr const char* VIEWTIME = "ViewTime";
    static constexpr const char* BUFFER_TIME = "BufferTime";
    static constexpr const char* SAW_LANGUAGE_POPUP = "SawLanguagePopup";
    static constexpr const char* SELECTED_LANGUAGE = "SelectedLanguage";
    static constexpr const char* REACHED_SIGNIN = "ReachedSignIn";
    static constexpr const char* NOTIFICATION_CLICKED = "NotificationClicked";
    static constexpr const char* SCRATCH_ENTER = "ScratchEnter";
    static constexpr const char* SCRATCH_WRONG = "ScratchWrong";
    static constexpr const char* SCRATCH_CLOSE = "ScratchClose";
    static constexpr const char* RATE_LATER = "RateLater";
    // The opening value is the start of the closing one, GameBtnScoreBoardClose. Compare the two
    // by equality, since a prefix test would count closings as openings.
    static constexpr const char* SCORE_BOARD_OPEN = "GameBtnScoreBoard";
    static constexpr const char* SCORE_BOARD_CLOSE = "GameBtnScoreBoardClose";
    static constexpr const char* CLOSE_NO_ACTION = "CloseNoAction";
    static constexpr const char* TUTORIAL_VIDEO = "TutVideo";
    static constexpr const char* TUTORIAL_TEXT = "TutText";
    static constexpr const char* TEXT_CHAPTER = "TextChapter";
    static constexpr const char* TEXT_CLOSE_BUTTON = "TextCloseBtn";
    static constexpr const char* POPUP_OPEN = "PopupOpen";
    static constexpr const char* TOGGLE_SHOW = "ToggleShow";
    static constexpr const char* POPUP_CLOSE = "PopupClose";
    static constexpr const char* PLAYER_COUNT = "PlayerCount";
    static constexpr const char* SHOW_TIPS_ON = "ShowTipsOn";
    static constexpr const char* SHOW_TIPS_OFF = "ShowTipsOff";
    static constexpr const char* DEAL_GAME = "DealGame";
    static constexpr const char* DEAL_LOBBY = "DealLobby";
    static constexpr const char* DEAL_MINIMIZED = "DealMinimized";
    static constexpr const char* CLICKED_BUY = "ClickedBuy";
    static constexpr const char* CLICKED_STORE = "ClickedStore";
    static constexpr const char* REOPENED_DEAL = "ReopenDeal";
    static constexpr const char* DEAL_EXPIRED = "DealExpired";
    static constexpr const char* SUPPORT = "Support";
    static constexpr const char* TABLE_LIST = "TableList";
    static constexpr const char* TABLE_INCREASE = "TableIncrease";
    static constexpr const char* TABLE_DECREASE = "TableDecrease";
    static constexpr const char* CLICKED_MAIN_INVITE = "ClickedMainInvite";
    static constexpr const char* FB_SIGN_IN = "FBSignIn";
    static constexpr const char* FB_INVITE = "FBInvite";
    static constexpr const char* FB_INVITE_RETURN = "FBInviteReturn";
    static constexpr const char* CLOSED_INVITE = "ClosedInvite";
    static constexpr const char* ENTER_CODE = "EnterCode";
    static constexpr const char* ENTER_CODE_START = "EnterCodeStart";
    // The only tracking value with an underscore; splitting joined fields on underscores would cut
    // it in two.
    static constexpr const char* SOURCE_CHIPS = "Source_Chips";
    static constexpr const char* INVITE_BONUS = "InviteBonus";
    static constexpr const char* REFERRAL_BONUS_COLLECTED = "ReferralBonusCollected";
    static constexpr const char* AUTO = "Auto";
    static constexpr const char* REFERRAL_INSTANT_BONUS = "ReferralInstantBonus";
    static constexpr const char* TRANSACTION_SUCCESS = "TransactionSuccess";
    static constexpr const char* SUCCESS_POPUP_DISPLAYED = "SuccessPopupDisplayed";
    static constexpr const char* SUCCESS_POPUP_CLOSED = "SuccessPopupClosed";
    static constexpr const char* BET_RUMMY = "BetRummy";
    static constexpr const char* TAP_CHIPS_PT = "TapChipsPt";
    static constexpr const char* BUBBLE_STAKE_SHOW = "BubbleStakeShow";
    static constexpr const char* BUBBLE_STAKE_HIDE = "BubbleStakeHide";
    static constexpr const char* BUBBLE_STAKE_TAPS = "BubbleStakeTaps";
    static constexpr const char* BUBBLE_NUJ_SHOW = "BubbleNUJShow";
    static constexpr const char* BUBBLE_NUJ_HIDE = "BubbleNUJHide";
    static constexpr const char* START_BET_RUMMY = "StartBetRummy";
    // The values write Storewide as one word with a small w, though the constants split it as
    // STORE_WIDE. They also begin with Store, so a prefix filter for the store takes in these six
    // along with StoreEntered and StoreClose.
    static constexpr const char* STORE_WIDE_SEEN = "StorewideSeen";
    static constexpr const char* STORE_WIDE_ENDS = "StorewideEnds";
    static constexpr const char* STORE_WIDE_CLICK = "StorewideClick";
    static constexpr const char* STORE_WIDE_ICON = "StorewideIcon";
    static constexpr const char* STORE_WIDE_INFO_OPEN = "StorewideInfoOpen";
    static constexpr const char* STORE_WIDE_INFO_CLOSE = "StorewideInfoClose";
    // BRSelect is the start of both values that follow, so only an equality test tells it from
    // BRSelectClose and BRSelectEnter.
    static constexpr const char* BR_SELECT = "BRSelect";
    static constexpr const char* BR_SELECT_CLOSE = "BRSelectClose";
    static constexpr const char* BR_SELECT_ENTER = "BRSelectEnter";
    // These eight values begin with HS, but LowBalanceHS and MultHS carry it at the end, so a
    // prefix filter on HS does not find those two.
    static constexpr const char* HS_ACTIVE = "HSActive";
    static constexpr const char* HS_CLOSE = "HSClose";
    static constexpr const char* HS_PICK = "HSPick";
    static constexpr const char* HS_COLLECT = "HSCollect";
    static constexpr const char* HS_BONUS = "HSBonus";
    static constexpr const char* HS_STATUS = "HSStatus";
    static constexpr const char* HS_PROMOTE = "HSPromote";
    static constexpr const char* HS_UPGRADE = "HSUpgrade";
};

}  // namespace shell
