/*
 * Shows a line of announcement text that can close itself after a while. The component sits on a
 * root node and switches a child node on and off, with the text below that child. Both forms of
 * show end in the same code, which sets the timer, text, visibility and position; update counts
 * the timer down and hides the line through show as well, so the hook also runs on an automatic
 * close.
 */
#include "table/widgets/TableAnnouncementView.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace table {

TableAnnouncementView& TableAnnouncementView::create(engine::Node& parent, std::string name) {
    engine::Node& root = parent.addChild(std::move(name));
    auto& view = root.addComponent<TableAnnouncementView>();
    engine::Node& line = root.addChild("AnnouncementsView");
    line.addComponent<engine::Image>();
    engine::Node& msg = line.addChild("AnnounceMsg");
    view.announcementsView_ = &line;
    view.announceMsg_ = &msg.addComponent<engine::Text>();
    view.setSize(kDefaultSize);
    line.setActive(false);
    return view;
}

// The text is kept 20 narrower and 10 lower than the line, so a 300 by 50 line holds a 280 by 40
// text.
void TableAnnouncementView::setSize(engine::Vec2 size) {
    if (announcementsView_)
        announcementsView_->setSize(size);
    if (announceMsg_)
        announceMsg_->node().setSize({size.x - 20, size.y - 10});
}

// The position given here is also where the line returns when it closes by itself.
void TableAnnouncementView::init(engine::Vec2 positionVector, bool teenpattiTable) {
    defaultPositionVector_ = positionVector;
    setPosition(positionVector);
    if (teenpattiTable && announceMsg_)
        announceMsg_->setColor({1, 0.92156863f, 0.015686275f, 1});
}

void TableAnnouncementView::show(bool isVisible, const std::string& msg, float closeInterval) {
    show(isVisible, msg, closeInterval, defaultPositionVector_);
}

void TableAnnouncementView::show(bool isVisible, const std::string& msg, float closeInterval,
                                 engine::Vec2 positionVector) {
    // Each call replaces the earlier timer; an interval of zero or less leaves the line up until
    // another call hides it.
    timeLeft_ = closeInterval;
    isAutoClose_ = closeInterval > 0;
    if (!announcementsView_)
        return;
    // An empty text keeps the last one.
    if (announceMsg_ && isVisible && !msg.empty())
        announceMsg_->setText(msg);
    announcementsView_->setActive(isVisible);
    if (showingHook_)
        showingHook_();
    setPosition(positionVector);
}

void TableAnnouncementView::setPosition(engine::Vec2 positionVector) {
    if (announcementsView_)
        announcementsView_->setLocalPosition({positionVector.x, positionVector.y, 0});
}

bool TableAnnouncementView::isShowing() const {
    return announcementsView_ && announcementsView_->activeSelf();
}

std::string TableAnnouncementView::currentText() const {
    return announceMsg_ ? announceMsg_->text() : std::string();
}

void TableAnnouncementView::update(float dt) {
    if (!isAutoClose_)
        return;
    timeLeft_ -= dt;
    if (timeLeft_ > 0)
        return;
    // The zero interval also clears isAutoClose_, so the close happens once. With an interval of 3
    // and steps of 0.5, the sixth update gets here.
    show(false, "", 0, defaultPositionVector_);
}

}  // namespace table
