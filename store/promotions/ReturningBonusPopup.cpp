/*
 * Runs the popup from the server's response to the claim. build creates the widgets and connects
 * the two buttons; setData stores the response, fills the tiles and starts the wiggle of the
 * collect button. A tap on collect plays the reward, claims it and schedules two delayed steps
 * that pass the highlight from today's tile to tomorrow's. hidePopup goes through notifyServer
 * too, so closing without a tap also claims, and the shared isServerReqSent_ flag allows one
 * attempt for each setData call.
 */
#include "store/promotions/ReturningBonusPopup.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/SequenceHandle.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "lobby/LobbyParentController.h"
#include "messages/common/CommonMessage/ReturningBonusClaimRequest.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"
#include "store/promotions/ReturningBonusCalendar.h"
#include "store/promotions/ReturningBonusDayItem.h"
#include "store/promotions/Wiggle.h"

namespace store {

using shell::WidgetBuilder;

namespace {

// Tiles are 130 wide, so this leaves a gap of 20 between neighbours.
constexpr float kTileStep = 150;
constexpr const char* kTomorrowStep = "TomorrowStep";
constexpr const char* kCollectedStep = "CollectedStep";

void track(const std::string& st3, const std::string& name, const std::string& value = "") {
    shell::ControllerServices::instance().track({"", "", st3, name, value});
}

}  // namespace

// Adds both buttons and all captions as active nodes, several at the same spot; setData has to run
// before the popup shows a proper state.
void ReturningBonusPopup::build(engine::Node& root) {
    Parts p;
    engine::Node& days = root.addChild("Days");
    days.setLocalPosition({0, 40, 0});
    for (std::size_t i = 0; i < kTiles; ++i) {
        // Centres the row on 0: with seven tiles index 0 lands at -450, index 3 at 0 and index 6
        // at 450.
        const float x = (static_cast<float>(i) - static_cast<float>(kTiles - 1) / 2) * kTileStep;
        p.dayItems.emplace_back(&ReturningBonusDayItem::build(days, "Day" + std::to_string(i + 1), {x, 0}));
    }
    engine::Node& launch = root.addChild("LaunchInfoGroup");
    p.launchInfoGroup = &launch;
    WidgetBuilder::text(launch, "Text", {0, -110}, {900, 36}, 26, "Come back every day for bigger rewards");
    engine::Node& lastLaunch = root.addChild("LastDayLaunchInfoGroup");
    p.lastDayLaunchInfoGroup = &lastLaunch;
    WidgetBuilder::text(lastLaunch, "Text", {0, -110}, {900, 36}, 26, "Open today's gift box");
    engine::Node& winning = root.addChild("WinningInfoGroup");
    p.winningInfoGroup = &winning;
    WidgetBuilder::text(winning, "Caption", {-80, -110}, {300, 36}, 26, "You collected");
    p.winningAmt = &WidgetBuilder::text(winning, "WinningAmt", {110, -110}, {200, 36}, 28);
    p.bottomInfoAfterCollect =
        &WidgetBuilder::text(root, "BottomInfoAfterCollect", {0, -145}, {900, 30}, 22, "See you tomorrow");
    // Shares its position with BottomInfoAfterCollect, so the last day blanks that text when this
    // one is shown.
    p.weekendInfo =
        &WidgetBuilder::text(root, "WeekendInfo", {0, -145}, {900, 30}, 22, "A new calendar starts soon");
    p.collectBtn = &WidgetBuilder::button(root, "CollectButton", {0, -190}, {240, 70}, "Collect");
    // Lies exactly over the collect button; the two are switched so that one of them is active at
    // a time.
    p.okButton = &WidgetBuilder::button(root, "OkButton", {0, -190}, {240, 70}, "OK");
    // Both pointers are read before the parts are moved into the popup, as p must not be relied on
    // afterwards.
    engine::Button* collect = p.collectBtn.get();
    engine::Button* ok = p.okButton.get();
    auto& popup = root.addComponent<ReturningBonusPopup>(std::move(p));
    popup.setHeaderText("Returning Bonus");
    popup.resizePopup(1140, 560);
    collect->clicked.connect([&popup] { popup.onCollectedBtnClicked(); });
    ok->clicked.connect([&popup] { popup.onOkButtonClick(); });
}

// A missing response and a response without a list both count as 0 days, which leads to no tiles
// and no today.
std::size_t ReturningBonusPopup::days() const {
    return rbResponse_ && rbResponse_->returningBonusInfo ? rbResponse_->returningBonusInfo->size() : 0;
}

bool ReturningBonusPopup::todayIsLastDay() const {
    return rbResponse_ && ReturningBonusCalendar::todayIsLastDay(days(), rbResponse_->dayCounter);
}

// Returns null without a response, when today lies outside the calendar, or when it falls beyond
// the tiles: day 8 of 10 has index 7, past the last of seven.
ReturningBonusDayItem* ReturningBonusPopup::todayTile() const {
    if (!rbResponse_)
        return nullptr;
    const auto index = ReturningBonusCalendar::todayIndex(days(), rbResponse_->dayCounter);
    return index && *index < parts_.dayItems.size() ? parts_.dayItems[*index].get() : nullptr;
}

ReturningBonusDayItem* ReturningBonusPopup::tomorrowTile() const {
    if (!rbResponse_)
        return nullptr;
    const auto index = ReturningBonusCalendar::todayIndex(days(), rbResponse_->dayCounter);
    // Needs a next day that exists and has a tile. On day 3 of 7 the index is 2 and tile 3 is
    // returned; on day 7 the test is 7 < 7, so the result is null.
    return index && *index + 1 < std::min(days(), parts_.dayItems.size()) ? parts_.dayItems[*index + 1].get()
                                                                          : nullptr;
}

// Resets the popup for a new response and may be called again on the same instance: the buttons,
// captions, claim flag and tracking flag all go back to their starting values.
void ReturningBonusPopup::setData(const CommonMessage::ReturningBonusResponse& rbResponse) {
    // Steps still waiting from an earlier collect would otherwise mark tiles of the new calendar
    // as collected.
    engine().scheduler().cancelAll(*this);
    isServerReqSent_ = false;
    isFireTrackingOnClose_ = true;
    if (engine::Button* ok = parts_.okButton.get())
        ok->node().setActive(false);
    for (const auto& group : {parts_.launchInfoGroup, parts_.winningInfoGroup, parts_.lastDayLaunchInfoGroup})
        if (engine::Node* n = group.get())
            n->setActive(false);
    if (engine::Text* t = parts_.weekendInfo.get())
        t->node().setActive(false);
    if (engine::Button* collect = parts_.collectBtn.get()) {
        collect->node().setActive(true);
        collect->node().setLocalRotation(0);
    }

    // Has to be stored before days() and todayIsLastDay() are called below, since they read the
    // member and not the argument.
    rbResponse_ = rbResponse;
    const int32_t today = rbResponse.dayCounter;
    const auto tiles = ReturningBonusCalendar::tiles(days(), today, parts_.dayItems.size());
    for (std::size_t i = 0; i < parts_.dayItems.size(); ++i) {
        ReturningBonusDayItem* item = parts_.dayItems[i].get();
        if (!item)
            continue;
        // A calendar shorter than the row leaves the surplus tiles hidden: with 5 days, tiles 6
        // and 7 are switched off.
        item->node().setActive(i < tiles.size());
        if (i >= tiles.size())
            continue;
        const ReturningBonusCalendar::Tile& tile = tiles[i];
        // Reaching this point means that tiles is not empty, so the list exists and has an entry
        // at i.
        const auto& record = (*rbResponse.returningBonusInfo)[i];
        // An empty record falls back to default values, so its tile is still laid out.
        CommonMessage::ReturningBonusInfo info = record.value_or(CommonMessage::ReturningBonusInfo{});
        item->setData(tile.isFinished, tile.isToday, tile.isTomorrow, info, tile.isLastDay);
        // Must follow item->setData, which hides the box group and kills running tweens.
        if (tile.isToday && tile.isLastDay)
            item->playBoxDanceAnim();
        // Reported for today's tile alone; 500 chips and 2 hammers are sent as "500_2".
        if (tile.isToday)
            track(std::to_string(info.bonusChips) + "_" + std::to_string(info.bonusHammers),
                  "RetBonusPopupReceived", std::to_string(today));
    }
    startCollectWiggle();
    engine::Node* info = (todayIsLastDay() ? parts_.lastDayLaunchInfoGroup : parts_.launchInfoGroup).get();
    if (info)
        info->setActive(true);
}

void ReturningBonusPopup::startCollectWiggle() {
    engine::Button* button = parts_.collectBtn.get();
    if (!button)
        return;
    engine::Node& n = button->node();
    // Saved before the wiggle shifts the button, so that stopCollectWiggle can return it to this
    // height.
    collectBtnYPos_ = n.localPosition().y;
    Wiggle::play(engine().tweens(), n, collectBtnYPos_, 10, 0.05f, {7, -7, 7, -7, 5, -5, 3, -3, 0});
}

void ReturningBonusPopup::stopCollectWiggle() {
    if (engine::Button* button = parts_.collectBtn.get()) {
        engine::Node& n = button->node();
        // The kill leaves the button tilted and off its height, hence the manual reset of both.
        engine().tweens().killTarget(&n);
        const engine::Vec3 at = n.localPosition();
        n.setLocalPosition({at.x, collectBtnYPos_, at.z});
        n.setLocalRotation(0);
    }
}

// Collects today's reward. The active state of the button doubles as the guard: it is switched off
// here and comes back with the next setData.
void ReturningBonusPopup::onCollectedBtnClicked() {
    engine::Button* collect = parts_.collectBtn.get();
    // Collected already (a scripted second press): nothing more to do.
    if (!rbResponse_ || !collect || !collect->node().activeSelf())
        return;
    shell::GamePlayUtils::playButtonClickSound();
    stopCollectWiggle();
    collect->node().setActive(false);
    if (engine::Button* ok = parts_.okButton.get())
        ok->node().setActive(true);
    // May be null when the day has no tile; the effects are then skipped and the winning amount
    // reads 0.
    ReturningBonusDayItem* today = todayTile();
    const bool lastDay = todayIsLastDay();
    if (today) {
        today->playParticleAnim();
        if (lastDay)
            today->playBoxBreakAnim();
    }
    // Claims right away and not after the animations, so closing the popup midway does not affect
    // the request.
    notifyServer();
    if (engine::Node* n = parts_.launchInfoGroup.get())
        n->setActive(false);
    if (lastDay)
        if (engine::Node* n = parts_.lastDayLaunchInfoGroup.get())
            n->setActive(false);
    if (engine::Node* n = parts_.winningInfoGroup.get())
        n->setActive(true);
    if (engine::Text* t = parts_.winningAmt.get())
        t->setText(shell::ConversionUtility::getLocalizedNumber(
            static_cast<double>(today ? today->getBonusChips() : 0)));
    // No reward follows tomorrow, so the farewell line is emptied and the weekend text pulses in
    // its place.
    if (lastDay) {
        if (engine::Text* t = parts_.bottomInfoAfterCollect.get())
            t->setText("");
        if (engine::Text* weekend = parts_.weekendInfo.get()) {
            weekend->node().setActive(true);
            engine()
                .tweens()
                .fade(*weekend, 0.3f, 0.5f)
                .setDelay(0.1f)
                .setLoops(-1, engine::LoopType::Yoyo)
                .setTarget(weekend);
        }
    }
    // The delayed step runs 1.5 s later and checks this reference again, because the tile may be
    // gone by then.
    engine::Ref<ReturningBonusDayItem> todayRef(today);
    engine().scheduler().invoke(*this, kCollectedStep, kCollectedStepDelay, [todayRef] {
        if (ReturningBonusDayItem* item = todayRef.get()) {
            item->playDayGlowAnim(false);
            // Comes after the glow is stopped and turns the tile into a collected one, just as
            // setData draws past days.
            item->addFinishedState(true);
            item->setDayTagHilight(false);
        }
    });
    // On the last day there is no tile to pass the highlight to.
    if (!lastDay) {
        engine::Ref<ReturningBonusDayItem> tomorrowRef(tomorrowTile());
        // On day 6 of 7 this is 7 == 7, so the next tile is the gift box and will dance. The sum
        // is made in 64 bits and cannot overflow.
        const bool tomorrowIsLast = rbResponse_->dayCounter + int64_t{1} == static_cast<int64_t>(days());
        // Starts a second after the collected step, so today's tile has lost its glow before
        // tomorrow's gains one.
        engine().scheduler().invoke(*this, kTomorrowStep, kTomorrowStepDelay,
                                    [this, tomorrowRef, tomorrowIsLast] {
                                        ReturningBonusDayItem* item = tomorrowRef.get();
                                        if (!item)
                                            return;
                                        if (tomorrowIsLast)
                                            item->playBoxDanceAnim();
                                        auto& tweens = engine().tweens();
                                        engine::SequenceHandle seq = tweens.sequence();
                                        // Grows and shrinks the tile one after the other, 0.6 s in
                                        // all, so the callback below comes about 3.1 s after the
                                        // tap.
                                        seq.append(tweens.scale(item->node(), 1.2f, 0.3f));
                                        seq.append(tweens.scale(item->node(), 1.0f, 0.3f));
                                        seq.appendCallback([tomorrowRef] {
                                            if (ReturningBonusDayItem* tile = tomorrowRef.get()) {
                                                tile->playDayGlowAnim(true);
                                                // Tomorrow's tag was dull since setData; it now
                                                // takes the bright look while its text stays
                                                // "Tomorrow".
                                                tile->setDayTagHilight(true);
                                                tile->removeFutureState();
                                            }
                                        });
                                        // Registered under the tile's node, the key that the
                                        // tile's killTweens uses, so a new setData stops the
                                        // sequence too.
                                        seq.setTarget(&item->node());
                                    });
    }
    track("Yes", "UserClicksOnReturningBonus");
}

// Reached from both collecting and closing; whichever comes first does the work and the other
// returns at once. Without a response it returns before setting the flag.
void ReturningBonusPopup::notifyServer() {
    if (isServerReqSent_ || !rbResponse_)
        return;
    // Set before the tile is looked up, so a day without a tile is logged once and not again on
    // closing.
    isServerReqSent_ = true;
    ReturningBonusDayItem* today = todayTile();
    if (!today) {
        // The server's day lies outside its own calendar: there is no reward to name.
        shell::ControllerServices::instance().log(std::string(CLASSNAME) + " : day " +
                                                  std::to_string(rbResponse_->dayCounter) +
                                                  " is not in the calendar; nothing claimed");
        return;
    }
    CommonMessage::ReturningBonusClaimRequest request;
    request.receiverID = -1;
    request.playerID = shell::UserData::instance().playerID;
    request.gid = shell::GameData::instance().gameId;
    request.appType = lobby::LobbyParentController::rummyEdition() ? 2 : 1;
    request.dayCounter = rbResponse_->dayCounter;
    // The amounts come from the tile, which keeps the record given to it by setData, so the claim
    // names what the player was shown.
    request.bonusChips = today->getBonusChips();
    request.bonusHammers = today->getBonusHammers();
    auto& services = shell::ControllerServices::instance();
    // The hook may be unset, and calling an empty one would fail.
    if (services.sendMessage)
        services.sendMessage(request);
}

void ReturningBonusPopup::hidePopup() {
    // Every way of closing ends here; a close under way is not a second close.
    if (!isShown() || isClosing())
        return;
    if (!shell::GamePlayUtils::instance().isNetConnected())
        shell::LocalStorageUtility::storeLocally(shell::NameConstants::RETURNING_BONUS_POPUP_SHOWN, false);
    BasePopup::hidePopup();
    // Does nothing if the reward was collected before; otherwise this is where an uncollected day
    // is claimed.
    notifyServer();
    if (isFireTrackingOnClose_)
        track("Close", "UserClicksOnReturningBonus");
}

void ReturningBonusPopup::onOkButtonClick() {
    // Cleared before hidePopup, which reads it: closing with OK is not tracked as "Close". The
    // next setData turns it on again.
    isFireTrackingOnClose_ = false;
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
}

}  // namespace store
