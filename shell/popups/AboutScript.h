#pragma once

#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Text;
}

namespace shell {

// The about popup: the version line and the two legal pages of the running edition.
class AboutScript : public BasePopup {
  public:
    static constexpr const char* CLASSNAME = "AboutScript";

    explicit AboutScript(engine::Ref<engine::Text> messageOneText)
        : messageOneText_(std::move(messageOneText)) {}
    static void build(engine::Node& root);

    void onServiceBtnclick();
    void onPolicyClick();
    // Click sound, the popup goes at once (no close animation), then the browser opens the page.
    void openUrl(const std::string& url);
    engine::Text* messageOneText() const { return messageOneText_.get(); }

  protected:
    void awake() override;

  private:
    engine::Ref<engine::Text> messageOneText_;
};

}  // namespace shell
