#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace shell {
class LabelTick;
}

namespace store {

// The balance is below a table's minimum: both numbers, and a button to the store.
class NotEnoughChipsPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "NotEnoughChipsPopup";

    struct Parts {
        engine::Ref<shell::LabelTick> minimumNeededLabel, youHaveLabel;
        engine::Ref<engine::Image> minimumNeededChip, youHaveChip;
        engine::Ref<engine::Node> notEnoughText, parentObj;
    };

    explicit NotEnoughChipsPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setData(int64_t minBuyIn);
    void showStore();
    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
};

}  // namespace store
