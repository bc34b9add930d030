/*
 * Plays a short animation with the last jackpot winner's name, picture and amount, with rests
 * between the runs. create adds the component and builds its parts; onEnable fills them from the
 * stored JackpotWinnerDetails message and starts the run. The animator's events then drive the
 * cycle through onEvent and pause. One handle, timer_, holds the pending call, so starting a new
 * wait kills the one before.
 */
#include "lobby/widgets/NLJackpotAnim.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "messages/common/CommonMessage/JackpotWinnerDetails.h"
#include "shell/media/AudioPlayer.h"
#include "shell/media/ImageDownloader.h"
#include "shell/media/ImageURLGenerator.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"

namespace lobby {

namespace {

using shell::WidgetBuilder;

constexpr engine::Color kDefaultPicture{0.30f, 0.32f, 0.38f, 1};
constexpr engine::Color kGold{1.0f, 0.82f, 0.20f, 1};

bool noName(const std::string& name) {
    return name.empty() || name == "na";
}

}  // namespace

NLJackpotAnim& NLJackpotAnim::create(engine::Node& node) {
    auto& anim = node.addComponent<NLJackpotAnim>();
    anim.build();
    return anim;
}

// 99,999,999 is the largest amount that takes the first branch, and a double holds it exactly, so
// the cast costs no digits.
std::string NLJackpotAnim::amountText(int64_t amount) {
    if (amount < 100000000)
        return shell::ConversionUtility::getLocalizedNumber(static_cast<double>(amount));
    return shell::ConversionUtility::getNormalizedNumber(amount, 2, 4);
}

// An avatar name of "na" counts as none: with it, a non-guest with facebookID 42 gets the social
// picture, while a guest, or an id of 0, gets the empty string, on which onEnable loads nothing.
std::string NLJackpotAnim::pictureUrl(bool isGuest, const std::string& avatarImage, int64_t facebookID) {
    if (!noName(avatarImage))
        return shell::ImageURLGenerator::getAvatarURL(avatarImage);
    if (!isGuest && facebookID > 0)
        return shell::ImageURLGenerator::getFbProfilePicUrl(facebookID, "", 70);
    return "";
}

void NLJackpotAnim::build() {
    engine::Node& root = node();
    engine::Image& picture = WidgetBuilder::image(root, "ProfilePic", {-95, -40}, {50, 50}, kDefaultPicture);
    picture.setRaycastTarget(false);
    picture_ = &picture;
    name_ = &WidgetBuilder::text(root, "WinnerName", {25, -30}, {180, 26}, 18);
    amount_ = &WidgetBuilder::text(root, "WinAmount", {25, -55}, {180, 26}, 20);
    amount_.get()->setColor(kGold);
    auto& animator = root.addComponent<engine::Animator>();
    // StopFadeOut sits at the very end of the state, and its handler schedules the next run.
    animator.addState({kAnimation,
                       kAnimationSeconds,
                       false,
                       "",
                       {{0.1f, "PlayAnimSound"}, {kAnimationSeconds, "StopFadeOut"}}});
    animator.eventRaised.connect([this](const std::string& name) { onEvent(name); });
    animator_ = &animator;
}

void NLJackpotAnim::onEnable() {
    engine::Animator* animator = animator_.get();
    if (!animator)
        return;
    if (const auto details =
            shell::GameData::instance().getSocketMessage<CommonMessage::JackpotWinnerDetails>()) {
        if (engine::Text* t = name_.get())
            t->setText(details->name.value_or("") + " WON");
        if (engine::Text* t = amount_.get())
            t->setText(amountText(details->jackpotAmtWon));
        if (engine::Image* picture = picture_.get()) {
            // Clears the last winner's picture first, so it does not stay beside the new name
            // while the download runs or when there is no URL.
            picture->setSprite(nullptr);
            picture->setColor(kDefaultPicture);
            const std::string url =
                pictureUrl(details->isGuest, details->avatarImage.value_or(""), details->facebookID);
            if (shell::ImageDownloader* downloader = shell::ImageDownloader::Instance();
                downloader && !url.empty()) {
                picture->setColor(engine::Color::white());
                downloader->loadImage(url, *picture, "", false);
            }
        }
        animator->setEnabled(true);
        animator->play(kAnimation);
    }
    // A while after showing, the animation rests and then goes on.
    timer_.kill();
    // With a winner and the animator at normal speed, StopFadeOut comes at 2.5 s and pause
    // replaces this call, due at 4 s; the next run then begins at 2.5 + 4 = 6.5 s.
    timer_ = engine()
                 .tweens()
                 .delayedCall(kShownSeconds,
                              [this] {
                                  if (node().activeInHierarchy())
                                      pause(kPauseSeconds, false);
                              })
                 .setTarget(this);
}

void NLJackpotAnim::onEvent(const std::string& name) {
    if (name == "StopFadeOut") {
        pause(kRestartSeconds, true);
    } else if (name == "PlayAnimSound") {
        if (shell::AudioPlayer* player = shell::AudioPlayer::instance())
            player->playSound(shell::AudioPlayer::JACKPOT_ANIMATION, 0);
    }
}

// Disables the animator and enables it again after resumeAfter seconds. With fromStart the run is
// played anew, otherwise the animator is only switched back on.
void NLJackpotAnim::pause(float resumeAfter, bool fromStart) {
    engine::Animator* animator = animator_.get();
    if (!animator)
        return;
    animator->setEnabled(false);
    timer_.kill();
    timer_ = engine()
                 .tweens()
                 .delayedCall(resumeAfter,
                              [this, fromStart] {
                                  // Looked up again, since the animator may be gone by the time
                                  // the wait ends.
                                  engine::Animator* a = animator_.get();
                                  if (!a)
                                      return;
                                  a->setEnabled(true);
                                  if (fromStart)
                                      a->play(kAnimation);
                              })
                 .setTarget(this);
}

}  // namespace lobby
