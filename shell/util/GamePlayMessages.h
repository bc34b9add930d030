/*
 * Fixed English texts, compiled in as constants, so the pointers stay valid for the whole run.
 * Some are complete messages and some are fragments that need a player's name in front, and line
 * breaks are part of the text.
 */
#pragma once

namespace shell {

// Texts shown at the tables.
class GamePlayMessages {
  public:
    // Every game.
    static constexpr const char* WAITING_FOR_OTHER_PLAYERS = "Waiting for other players to join";
    static constexpr const char* NEXT_GAME_START_MESSAGE = "Next game starts shortly";

    // Rummy.
    static constexpr const char* NEXT_DEAL_START_MESSAGE = "Next deal starts shortly";
    static constexpr const char* JOKER_CARD_PICK_WARNING = "You can't pick a Joker Card";
    static constexpr const char* DROP_DISABLED_FOR_THIS_GAME = "Drop has been disabled for this game";
    static constexpr const char* RESHUFFLE_MESSAGE = "Reshuffling cards";
    static constexpr const char* MSG_IN_PROGRESS = "Please wait for the next game";
    // The two main-player texts address the player directly, while their OTHERS counterparts
    // report the same event about someone else; a change of wording concerns both.
    static constexpr const char* MSG_WRONG_FINISH_MAIN_PLAYER =
        "Your declaration is invalid\nand has been eliminated from this round";
    static constexpr const char* MSG_FAILED_FINISH_MAIN_PLAYER =
        "You have failed to declare\nand has been eliminated from this round";
    // The next four follow a player's name.
    static constexpr const char* MSG_WRONG_FINISH_OTHERS =
        " has made invalid declaration\nand has been eliminated from this round";
    static constexpr const char* MSG_FAILED_FINISH_OTHERS =
        " has failed to declare\nand has been eliminated from this round";
    // The leading space here and in the other name fragments separates the name from the text, so
    // the caller adds none.
    static constexpr const char* MSG_SUCCESS_DECLARE_OTHERS1 =
        " declared.\nGroup your cards in sets/sequences and declare.";
    static constexpr const char* MSG_DECLARE_OTHERS = " is declaring...";
    // From here on the texts are complete again and take no name.
    static constexpr const char* MSG_DECLARE = "Please arrange your cards in\nsets/sequences and declare";
    static constexpr const char* MSG_OTHERS_DECLARING = "Waiting for other players to declare";
    static constexpr const char* HS_NUJ_TOOLTIP_1 = "You can raise only on your turn.";

    // Teen patti.
    static constexpr const char* FORCE_SHOW = "Pot Limit has reached. Forced show begins";
};

}  // namespace shell
