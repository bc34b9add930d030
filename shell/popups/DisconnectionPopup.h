#pragma once

#include <optional>

#include "engine/Node.h"
#include "engine/Object.h"
#include "shell/popups/BasePopup.h"
#include "transport/DisconnectionFlow.h"

namespace shell {

// The popup shown while the connection is down, in the shared frame on the top popup layer. It
// draws the dispatcher's disconnection flow, which it owns once a host is given. It cannot be
// closed by the player: only a new connection dismisses it.
class DisconnectionPopup : public BasePopup, public CommonLibrary::DisconnectionFlow::View {
  public:
    using Flow = CommonLibrary::DisconnectionFlow;
    using DisconnectionStates = Flow::DisconnectionStates;
    static constexpr const char* CLASSNAME = "DisconnectionPopup";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Popups/DisconnectionPopup";

    // The template's parts.
    struct Parts {
        engine::Ref<engine::Node> reconnectingHeader, disconnectedHeader, settingsButton, retryButton,
            cancelButton, noNetworkMessage, tryAgainMessage, reconnectionProgress;
    };

    explicit DisconnectionPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // The flow, made with the host on first use; later calls keep the first host.
    Flow& flow(Flow::Host& host);
    // Null until a host was given.
    Flow* existingFlow() { return flow_ ? &*flow_ : nullptr; }

    void showParts(DisconnectionStates state) override;
    void openPopup() override;
    void closePopup() override;
    bool isPopupShown() const override { return isShown(); }

  protected:
    void update(float dt) override;

  private:
    Parts parts_;
    std::optional<Flow> flow_;
};

}  // namespace shell
