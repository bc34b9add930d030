#include "games/rummy/flow/RummyStandInViews.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage.h"
#include "shell/popups/WidgetBuilder.h"

namespace rummy {

namespace {
constexpr float kExitAlertSeconds = 10;
constexpr const char* kCloseExitAlert = "RummyCloseExitAlert";
constexpr float kSeatX[5] = {0, -420, -220, 220, 420};
constexpr float kSeatY[5] = {-150, 40, 200, 200, 40};
}  // namespace

RummyStandInViews::RummyStandInViews(engine::Node& layer) {
    engine::Node& root = layer.addChild(kRoot);
    using shell::WidgetBuilder;
    openText_ = &WidgetBuilder::text(root, "OpenPile", {200, 35}, {120, 40}, 24);
    ringText_ = &WidgetBuilder::text(root, "TurnRing", {0, 100}, {200, 40}, 22);
    for (int chair = 0; chair < 5; ++chair)
        seatTexts_[chair] = &WidgetBuilder::text(root, "Seat" + std::to_string(chair),
                                                 {kSeatX[chair], kSeatY[chair]}, {220, 40}, 20);
    engine::Node& result = root.addChild("ResultWindow");
    resultText_ = &WidgetBuilder::text(result, "Scores", {0, 0}, {700, 60}, 24);
    result.setActive(false);
    result_ = &result;

    engine::Node& alert = root.addChild("ExitAlert");
    exitAlertText_ = &WidgetBuilder::text(alert, "Message", {0, 40}, {600, 60}, 24);
    engine::Button& yes = WidgetBuilder::button(alert, "Yes", {-90, -40}, {150, 56}, "Yes");
    engine::Button& no =
        WidgetBuilder::button(alert, "No", {90, -40}, {150, 56}, "No", WidgetBuilder::kSecondaryButtonColor);
    yes.clicked.connect([this] {
        if (auto* a = exitAlert_.get())
            a->setActive(false);
        if (onExitAlertYes)
            onExitAlertYes(alertType_);
    });
    no.clicked.connect([this] {
        if (auto* a = exitAlert_.get())
            a->setActive(false);
    });
    alert.setActive(false);
    exitAlert_ = &alert;

    engine::Node& chips = root.addChild("ChipBox");
    chipBoxText_ = &WidgetBuilder::text(chips, "mainChipCount", {-420, 320}, {200, 36}, 22);
    chips.setActive(false);
    chipBox_ = &chips;
}

void RummyStandInViews::showExitAlert(int alertType) {
    engine::Node* alert = exitAlert_.get();
    if (!alert)
        return;
    alertType_ = alertType;
    if (auto* t = exitAlertText_.get())
        t->setText(alertType == 2 ? "Leave the tournament for the lobby?"
                                  : "Leave the tournament for a new table?");
    alert->setActive(true);
    engine::Ref<engine::Node> ref(alert);
    alert->engine().scheduler().cancel(*alert, kCloseExitAlert);
    alert->engine().scheduler().invoke(*alert, kCloseExitAlert, kExitAlertSeconds, [ref] {
        if (auto* a = ref.get())
            a->setActive(false);
    });
}

void RummyStandInViews::showChipBox(const std::optional<std::string>& text) {
    if (auto* c = chipBox_.get())
        c->setActive(true);
    if (text)
        if (auto* t = chipBoxText_.get())
            t->setText(*text);
}

void RummyStandInViews::drawOpen() {
    if (auto* t = openText_.get())
        t->setText(open_.empty() ? "" : open_.back());
}

engine::Node* RummyStandInViews::seatNode(int chair) const {
    if (chair < 0 || chair >= 5)
        return nullptr;
    engine::Text* t = seatTexts_[chair].get();
    return t ? &t->node() : nullptr;
}

void RummyStandInViews::setSeatText(int chair, const std::string& text) {
    if (chair >= 0 && chair < 5)
        if (auto* t = seatTexts_[chair].get())
            t->setText(text);
}

void RummyStandInViews::setupDeck(const std::string& jokerCard, const std::vector<std::string>& openDeck,
                                  float closedDeckSize) {
    RummyGameData::Instance().jokerCardValue = RummyGameData::jokerNumberOf(jokerCard);
    open_ = openDeck;
    closedPercent_ = closedDeckSize;
    drawOpen();
}

void RummyStandInViews::removeCardFromOpenCard(const std::string& card) {
    if (!open_.empty() && open_.back() == card)
        open_.pop_back();
    drawOpen();
}

void RummyStandInViews::addOpenCard(const std::string& card, bool redraw) {
    open_.push_back(card);
    if (redraw)
        drawOpen();
}

void RummyStandInViews::refreshOpenCardView() {
    drawOpen();
}

void RummyStandInViews::setOpenCardsList(const std::vector<std::string>& openDeck, bool) {
    open_ = openDeck;
    drawOpen();
}

void RummyStandInViews::onReshuffle(float closedDeckSize, const std::vector<std::string>& openDeck) {
    setOpenCardsList(openDeck, true);
    closedPercent_ = closedDeckSize;
}

void RummyStandInViews::clearDeck() {
    open_.clear();
    drawOpen();
}

void RummyStandInViews::clearOpenDeck() {
    clearDeck();
}

void RummyStandInViews::setPlayer(int chair, const RummyMessage::Player& player, int64_t, bool) {
    if (chair < 0 || chair >= 5)
        return;
    names_[chair] = player.loginID.value_or("");
    setSeatText(chair, names_[chair]);
}

void RummyStandInViews::clearPlayer(int chair) {
    if (chair < 0 || chair >= 5)
        return;
    names_[chair].clear();
    setSeatText(chair, "");
}

void RummyStandInViews::resetAll() {
    for (int chair = 0; chair < 5; ++chair)
        setSeatText(chair, names_[chair]);
}

void RummyStandInViews::startTurnRing(int chair, int64_t secondsLeft, int64_t totalSeconds) {
    if (auto* t = ringText_.get())
        t->setText(std::to_string(chair) + ":" + std::to_string(secondsLeft) + "/" +
                   std::to_string(totalSeconds));
}

void RummyStandInViews::stopAllTurnRings() {
    if (auto* t = ringText_.get())
        t->setText("");
}

void RummyStandInViews::showDropped(int chair, int32_t, int64_t, bool) {
    if (chair >= 0 && chair < 5)
        setSeatText(chair, names_[chair] + " DROP");
}

void RummyStandInViews::showWinner(int chair, bool) {
    if (chair >= 0 && chair < 5)
        setSeatText(chair, names_[chair] + " WINNER");
}

void RummyStandInViews::showState(int chair, int32_t points, int64_t, int32_t status, bool, bool) {
    if (chair < 0 || chair >= 5)
        return;
    const char* word = status == 1   ? RummyGameData::RESULT_TYPE_WON
                       : status == 2 ? RummyGameData::RESULT_TYPE_DROP
                                     : RummyGameData::RESULT_TYPE_LOST;
    setSeatText(chair, names_[chair] + " " + word + " " + std::to_string(points));
}

void RummyStandInViews::showResult(const RummyMessage::ScoreWindow& scoreWindow) {
    std::string text;
    if (scoreWindow.playerScoreList)
        for (const auto& score : *scoreWindow.playerScoreList)
            if (score && score->gPlayer)
                text += (text.empty() ? "" : ", ") + score->gPlayer->loginID.value_or("") + " " +
                        std::to_string(score->score);
    if (auto* t = resultText_.get())
        t->setText(text);
    if (auto* r = result_.get())
        r->setActive(true);
}

void RummyStandInViews::hideResult() {
    if (auto* r = result_.get())
        r->setActive(false);
}

void RummyStandInViews::showDeclareTimer(int64_t, int64_t, Done) {
    declareShowing_ = true;
}

}  // namespace rummy
