/*
 * Shows a timed challenge as a small strip and turns a tap on it into either a popup or a claim.
 * setMegaBonusData copies the stored challenge into challenge_, decides whether the node shows and
 * sets counting_; update then rewrites the time and look from that copy until the deadline passes.
 * A tap reads the stored details again instead of using the copy, so it acts on the progress held
 * at that moment. build comes first, since the other methods take its parts as present.
 */
#include "lobby/widgets/MegaBonusTag.h"

#include <algorithm>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/MegaBonusClaimRequest.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/SceneViews.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace lobby {

using shell::MegaBonusModel;
using shell::WidgetBuilder;

namespace {

// The three looks: the challenge's purple, red near the deadline, green when complete.
constexpr engine::Color kLooks[] = {
    {0.55f, 0.16f, 0.62f, 1}, {0.85f, 0.16f, 0.20f, 1}, {0.16f, 0.60f, 0.30f, 1}};

// "0" in the main lobby, "1" elsewhere.
std::string tagLocation() {
    return shell::GamePlayUtils::instance().sceneIndex() == shell::GameConstants::MAIN_LOBBY_SCENE ? "0"
                                                                                                   : "1";
}

}  // namespace

MegaBonusTag& MegaBonusTag::build(engine::Node& root, engine::Vec2 size) {
    Parts p;
    p.background = &WidgetBuilder::image(root, "Image", {0, 0}, size, kLooks[0]);
    p.bottomTagBtn = &root.addComponent<engine::Button>();
    root.setSize(size);
    // The count and its word are placed from the left edge, the time from the right: a width of
    // 300 puts them at x -120, -60 and 80.
    p.txtGameLeftNum = &WidgetBuilder::text(root, "TxtGameLeftNum", {-size.x / 2 + 30, 0}, {44, size.y}, 26);
    p.txtGames = &WidgetBuilder::text(root, "TxtGames", {-size.x / 2 + 90, 0}, {80, size.y}, 22, "Games");
    p.txtTimeLeft = &WidgetBuilder::text(root, "TxtTimeLeft", {size.x / 2 - 70, 0}, {130, size.y}, 22);
    p.controller = &root.addComponent<engine::Animator>();
    // setLook plays these states by name, so the names must match its kStates.
    for (const char* state : {"Normal", "Warning", "Complete"})
        p.controller->addState({state, 1.0f, true, "", {}});
    MegaBonusTag& tag = root.addComponent<MegaBonusTag>(std::move(p));
    // The click handler goes through a Ref and does nothing once that no longer yields the tag.
    // The parts were moved into the component above, so p is not used again.
    engine::Ref<MegaBonusTag> self(&tag);
    tag.parts_.bottomTagBtn->clicked.connect([self] {
        if (MegaBonusTag* t = self.get())
            t->onMegaBonusClick();
    });
    return tag;
}

void MegaBonusTag::setMegaBonusData() {
    const auto details = shell::GameData::instance().getSocketMessage<CommonMessage::MegaBonusDetails>();
    if (!details) {
        node().setActive(false);
        return;
    }
    challenge_ = shell::MegaBonusChallenge::fromStored(*details);
    parts_.bottomTagBtn->setInteractable(true);
    parts_.controller->setEnabled(true);
    const int64_t remaining =
        MegaBonusModel::remainingMillis(*challenge_, MegaBonusModel::now(engine().clock()));
    const int32_t left = MegaBonusModel::gamesLeft(*challenge_);
    // Only an unfinished challenge is dropped at its deadline; one with no games left carries on
    // even when the remaining time is zero or negative.
    if (remaining <= 0 && left > 0) {
        counting_ = false;
        node().setActive(false);
        return;
    }
    parts_.txtGames->setText(MegaBonusModel::tagGamesWord(*challenge_));
    parts_.txtGameLeftNum->setText(std::to_string(left));
    // A complete challenge set up after its deadline shows for its claim, with no countdown to end.
    countdownRuns_ = remaining > 0;
    counting_ = true;
    // Fills the time and look before the node is shown. update returns at once unless challenge_
    // and counting_ are set, so both must be in place by here.
    update(0);
    node().setActive(true);
}

void MegaBonusTag::update(float /*dt*/) {
    if (!counting_ || !challenge_)
        return;
    // From the absolute deadline, so time in the background is taken off as it passes.
    const int64_t remaining =
        MegaBonusModel::remainingMillis(*challenge_, MegaBonusModel::now(engine().clock()));
    parts_.txtTimeLeft->setText(MegaBonusModel::countdownText(remaining));
    // Completion outranks the deadline, so a finished challenge never turns to the warning look.
    // The alert bound is inclusive: with alertMillis at 60000, 60000 left gives Warning and 60001
    // still Normal.
    if (MegaBonusModel::gamesLeft(*challenge_) == 0)
        setLook(Look::Complete);
    else
        setLook(challenge_->alertMillis >= remaining ? Look::Warning : Look::Normal);
    // Clearing counting_ makes this run once per fill. A complete challenge filled with 5000 ms
    // left is hidden here when they run out; one filled at -1000 ms has countdownRuns_ false and
    // stays up.
    if (remaining <= 0) {
        counting_ = false;
        // The tag goes when its countdown ends, complete or not.
        if (countdownRuns_ || MegaBonusModel::gamesLeft(*challenge_) > 0)
            node().setActive(false);
    }
}

// The enum value indexes both kStates and kLooks, so the three must keep the same order. update
// calls this on each counted frame, hence play is called only when the state differs.
void MegaBonusTag::setLook(Look look) {
    look_ = look;
    static const char* const kStates[] = {"Normal", "Warning", "Complete"};
    const auto i = static_cast<std::size_t>(look);
    if (parts_.controller->currentState() != kStates[i])
        parts_.controller->play(kStates[i]);
    parts_.background->setColor(kLooks[i]);
}

void MegaBonusTag::onMegaBonusClick() {
    shell::GamePlayUtils::playButtonClickSound();
    shell::GameData& data = shell::GameData::instance();
    const auto details = data.getSocketMessage<CommonMessage::MegaBonusDetails>();
    if (!details)
        return;
    challenge_ = shell::MegaBonusChallenge::fromStored(*details);
    shell::ControllerServices& services = shell::ControllerServices::instance();
    const int32_t left = MegaBonusModel::gamesLeft(*challenge_);
    // With games left the tap only informs: the tag stays visible and its countdown goes on.
    if (left > 0) {
        if (services.views)
            services.views->showMegaBonusPopup(tagLocation(), false, 0);
        track("GMBTappedBonusInfo",
              MegaBonusModel::progressText(*challenge_, MegaBonusModel::now(engine().clock())));
        return;
    }
    shell::LocalStorageUtility::storeLocally(shell::NameConstants::IS_MEGA_BONUS_NEW_INFO_SHOWN, false);
    CommonMessage::MegaBonusClaimRequest claim;
    if (services.sendMessage)
        services.sendMessage(claim);
    // The tag goes at once, without waiting for an answer to the claim. challenge_ is kept,
    // because the tracking below still reads the bonus amount and the challenge text from it.
    counting_ = false;
    node().setActive(false);
    track("GMBTappedCollectBonus", std::to_string(challenge_->bonusAmount));
}

// Reads challenge_ unchecked, so it may be called only after that is set, as onMegaBonusClick does
// first.
void MegaBonusTag::track(const std::string& name, const std::string& st3) const {
    shell::ControllerServices::instance().track(
        {"", MegaBonusModel::challengeText(*challenge_), st3, name, tagLocation()});
}

}  // namespace lobby
