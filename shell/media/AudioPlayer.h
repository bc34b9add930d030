/*
 * Declares the component that plays sound effects by name, and the clip names callers pass to it.
 * awake() publishes the component as the shared instance and onDestroy() withdraws it, so callers
 * must test instance() for null. Playing also needs an engine audio object from setAudio(); until
 * then play and stop requests do nothing. Requests go on to that object with their clip name and
 * channel number, after a check of the stored sound switch in the case of playing.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
// A forward declaration is enough because only a pointer is held here; the source file includes
// the full type to call it.
class Audio;
}

namespace shell {

// Plays the client's named sound effects: channel 1 and 2 loop one clip each, every other channel
// number plays once on the one-shot channel, over what already plays there. Silent while the
// player has switched sound off. One instance, a persistent component of the boot scene.
class AudioPlayer : public engine::Component {
  public:
    // A static constexpr member is implicitly inline, so these constants need no definition in a
    // source file.
    static constexpr const char* CLASSNAME = "AudioPlayer";

    // The clips, by the names the boot scene's sound resources carry.
    static constexpr const char* Lobby_Banner_Appear = "Lobby_Banner_Appear";
    static constexpr const char* BUTTON_CLICK = "BUTTON_CLICK";
    static constexpr const char* CARD_DISTRIBUTION = "CARD_DISTRIBUTION";
    static constexpr const char* CARDS_REVEALING = "CARDS_REVEALING";
    static constexpr const char* CHIPS_COLLECTION = "CHIPS_COLLECTION";
    static constexpr const char* CHIPS_TO_POT = "CHIPS_TO_POT";
    static constexpr const char* GAME_WIN = "GAME_WIN";
    static constexpr const char* PACK = "PACK";
    static constexpr const char* PLAYER_SEATED = "PLAYER_SEATED";
    static constexpr const char* PLAYER_TURN = "PLAYER_TURN";
    static constexpr const char* NOTIFICATION = "NOTIFICATION";
    static constexpr const char* TIMER_ALERT = "TIMER_ALERT";
    static constexpr const char* OPPONENT_WIN = "OPPONENT_WIN";
    static constexpr const char* OPPONENT_SEEN = "OPPONENT_SEEN";
    // Has no underscore between its words, unlike SIDESHOW_REJECT; the value goes to the engine as
    // spelled, so tidying it would ask for a different clip name.
    static constexpr const char* SIDESHOWACCEPT = "SIDESHOWACCEPT";
    static constexpr const char* SIDESHOW_REJECT = "SIDESHOW_REJECT";
    static constexpr const char* SIDESHOW_STARTING_CUE = "SIDESHOW_STARTING_CUE";
    static constexpr const char* SIDESHOW_WON = "SIDESHOW_WON";
    static constexpr const char* CHIPCOLLECTIONLONG = "CHIPCOLLECTIONLONG";
    static constexpr const char* SHOWSOUND = "SHOWSOUND";
    static constexpr const char* JACKPOTSOUND = "JACKPOTSOUND";
    static constexpr const char* HAMMER_HIT_SOUND = "HAMMER_HIT_SOUND";
    static constexpr const char* HAMMER_WOOSH_SOUND = "HAMMER_WOOSH_SOUND";
    static constexpr const char* QUIZ_BUTTON = "QUIZ_BUTTON";
    static constexpr const char* QUIZ_QUES = "QUIZ_QUES";
    static constexpr const char* QUIZ_RESULT = "QUIZ_RESULT";
    static constexpr const char* REVEALING_JOKER = "REVEALING_JOKER";
    static constexpr const char* CONTEXTUAL_DEAL_OPEN = "CONTEXTUAL_DEAL_OPEN";
    static constexpr const char* TARGET_DEAL_OPEN = "TARGET_DEAL_OPEN";
    static constexpr const char* APPEARANCE_SOUND = "APPEARANCE_SOUND";
    static constexpr const char* JACKPOT_ANIMATION = "JACKPOT_ANIMATION";
    static constexpr const char* HS_RAISE = "HS_RAISE";
    static constexpr const char* HS_UP_BUTTON = "HS_UP_BUTTON";
    static constexpr const char* DROP = "DROP";
    static constexpr const char* CHIPS_OUT_OF_PLAYER = "CHIPS_OUT_OF_PLAYER";
    static constexpr const char* PLAYER_SIT = "PLAYER_SIT";
    static constexpr const char* CARD_PICK = "CARD_PICK";
    static constexpr const char* CARD_PICK_FOR_ARRANGEMENT = "CARD_PICK_FOR_ARRANGEMENT";
    static constexpr const char* WINNER_SOUND = "WINNER_SOUND";
    // A different name from OPPONENT_WIN, so one cannot be passed in place of the other.
    static constexpr const char* OPPONENT_WINNER = "OPPONENT_WINNER";
    static constexpr const char* OTHER_PLAYER_DECLARING = "OTHER_PLAYER_DECLARING";
    static constexpr const char* CARD_DEAL = "CARD_DEAL";
    static constexpr const char* AUTO_SORT = "AUTO_SORT";
    static constexpr const char* CARD_DROP_IN_GROUP = "CARD_DROP_IN_GROUP";
    static constexpr const char* CARD_DISCARDED = "CARD_DISCARDED";
    static constexpr const char* OPEN_CARD_DISPLAY_ON = "OPEN_CARD_DISPLAY_ON";
    static constexpr const char* OPEN_CARD_DISPLAY_OFF = "OPEN_CARD_DISPLAY_OFF";
    static constexpr const char* SEAT_SHUFFLE = "SEAT_SHUFFLE";
    static constexpr const char* DEALER_ICON = "DEALER_ICON";
    static constexpr const char* HAND_CARD_FLIP = "HAND_CARD_FLIP";
    static constexpr const char* GAME_CARD_FLIP = "GAME_CARD_FLIP";
    static constexpr const char* CLOSED_DECK_ANIM = "CLOSED_DECK_ANIM";
    static constexpr const char* CARD_SHUFFLE = "CARD_SHUFFLE";
    static constexpr const char* CHIPS_WIN_OPPONENT = "CHIPS_WIN_OPPONENT";
    static constexpr const char* GAME_TROPHY_WINNER = "GAME_TROPHY_WINNER";
    static constexpr const char* DEAL_APPEAR = "DEAL_APPEAR";
    static constexpr const char* MEGA_BONUS_CHALLENGE_COMPLETED = "MEGA_BONUS_CHALLENGE_COMPLETED";
    static constexpr const char* MEGA_BONUS_GAME_NUM_UPDATE = "MEGA_BONUS_GAME_NUM_UPDATE";
    static constexpr const char* MEGA_BONUS_RED_GLOW_TIMER = "MEGA_BONUS_RED_GLOW_TIMER";
    // Mixed case, like Lobby_Banner_Appear and SliderSound; the text must keep that case because
    // it is passed on unchanged.
    static constexpr const char* TestClip = "TestClip";
    static constexpr const char* ALL_IN = "ALL_IN";
    static constexpr const char* FOLD = "FOLD";
    static constexpr const char* CHECK = "CHECK";
    static constexpr const char* CHIPS_STACK_COLLIDE = "CHIPS_STACK_COLLIDE";
    static constexpr const char* SliderSound = "SliderSound";
    static constexpr const char* WINTYPE1 = "WINTYPE1";

    // The live player, or null.
    static AudioPlayer* instance() { return instance_.get(); }

    // The engine's audio; not owned.
    void setAudio(engine::Audio* audio) { audio_ = audio; }

    // The second argument picks the channel, despite its name: 1 and 2 loop, other numbers play
    // once. The sound switch is read at this call, so turning it off silences later requests but
    // does not end a loop that already runs.
    void playSound(std::string_view audioName, int16_t doLoop);
    // Takes the same channel number as playSound and skips the sound switch, so a loop can still
    // be ended after sound is turned off.
    void stopSound(int16_t doLoop);
    // On unless the stored switch says otherwise.
    static bool getIsSoundOn();

  protected:
    // The latest component to awake takes over the shared instance, even if another is still
    // alive.
    void awake() override { instance_ = this; }
    void onDestroy() override;

  private:
    // Set in awake, and emptied in onDestroy only by the component it names.
    static inline engine::Ref<AudioPlayer> instance_;
    // Null until setAudio is called; the object must outlive its use here, since only a raw
    // pointer is kept.
    engine::Audio* audio_ = nullptr;
};

}  // namespace shell
