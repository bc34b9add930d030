#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace table {

// The table's one line of announcement text. A shown line replaces the one on screen and, with
// a close interval, hides itself after that many seconds.
class TableAnnouncementView : public engine::Component {
  public:
    // Called each time the line is shown or hidden (the table controller's hook).
    using ShowingHook = std::function<void()>;

    // The line's node under parent, with "AnnouncementsView" holding "AnnounceMsg".
    static TableAnnouncementView& create(engine::Node& parent, std::string name);

    void init(engine::Vec2 positionVector, bool teenpattiTable = false);
    // The band's size; its text keeps a small margin inside it.
    void setSize(engine::Vec2 size);
    static constexpr engine::Vec2 kDefaultSize{700, 50};
    void show(bool isVisible, const std::string& msg, float closeInterval);
    void show(bool isVisible, const std::string& msg, float closeInterval, engine::Vec2 positionVector);
    void setPosition(engine::Vec2 positionVector);
    void setShowingHook(ShowingHook hook) { showingHook_ = std::move(hook); }

    bool isShowing() const;
    std::string currentText() const;
    float timeLeft() const { return timeLeft_; }

  protected:
    void update(float dt) override;

  private:
    engine::Node* announcementsView_ = nullptr;
    engine::Text* announceMsg_ = nullptr;
    ShowingHook showingHook_;
    engine::Vec2 defaultPositionVector_;
    float timeLeft_ = 0;
    bool isAutoClose_ = false;
};

}  // namespace table
