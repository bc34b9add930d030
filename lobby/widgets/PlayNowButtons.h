#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SequenceHandle.h"
#include "lobby/widgets/PlayButtonData.h"

namespace engine {
class CanvasGroup;
class HorizontalLayout;
class Node;
class ScrollList;
}  // namespace engine

namespace lobby {

class PlayButton;

// A lobby's strip of play buttons. Buttons come from a pool that only grows: a rebuild hides
// them all and shows the first n again, making a new one only when none is free.
class PlayNowButtons : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "PlayNowButtons";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Lobby/PlayNowButtons";
    static constexpr float kHeight = 400;

    struct Parts {
        engine::Ref<engine::CanvasGroup> fade;
        engine::Ref<engine::ScrollList> scrollRect;
        engine::Ref<engine::Node> scrollContent;
        engine::Ref<engine::HorizontalLayout> horizontalLayout;
    };

    explicit PlayNowButtons(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);
    static PlayNowButtons* Instance() { return instance_.get(); }

    void setButtons(const std::vector<PlayButtonData>& buttons);
    void addMultipleStakes(const std::string& buttonName, std::vector<StakeTemplate> stakes,
                           int32_t defaultStake);
    PlayButton& getPlayButton();
    void clearButtons();
    void playSheen();
    void killSheen();
    const std::vector<engine::Ref<PlayButton>>& getButtons() const { return buttonPool_; }
    // The shown buttons, in strip order.
    std::vector<PlayButton*> shownButtons() const;
    void onAppResume(int64_t pauseTime);

    engine::CanvasGroup* fadeGroup() const { return parts_.fade.get(); }
    const Parts& parts() const { return parts_; }
    float sheenTime = 0.5f;

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    Parts parts_;
    std::vector<engine::Ref<PlayButton>> buttonPool_;
    engine::SequenceHandle sheen_;
    std::size_t sheenIndex_ = 0;
    static inline engine::Ref<PlayNowButtons> instance_;
};

}  // namespace lobby
