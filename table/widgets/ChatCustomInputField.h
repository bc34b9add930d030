#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class InputField;
}

namespace table {

// The chat window's free-text entry: letters, digits and spaces only, filtered as they are
// typed; Return with some text sends it. The desktop has no on-screen keyboard: the engine's
// input field is the entry.
class ChatCustomInputField : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "ChatCustomInputField";

    ChatCustomInputField(engine::Ref<engine::InputField> inputTextField, std::function<void()> send)
        : inputTextField_(std::move(inputTextField)), send_(std::move(send)) {}

  protected:
    void awake() override;

  private:
    void filter();

    engine::Ref<engine::InputField> inputTextField_;
    std::function<void()> send_;
};

}  // namespace table
