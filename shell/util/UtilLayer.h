#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace shell {

// The chip pictures by game id, for the store and the tables, kept across scenes on the boot
// object. The purchase service itself reaches the controllers through their services, so
// nothing else starts here.
class UtilLayer : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "UtilLayer";

    static UtilLayer* Instance() { return instance_.get(); }

    // Indexed by game id; an id without an entry has no picture.
    void setChipIcons(std::vector<engine::Sprite> chipIcons, std::vector<engine::Sprite> paymentChipIcons);
    const engine::Sprite* getChip(int gameID) const { return at(chipIcons_, gameID); }
    const engine::Sprite* getPaymentChip(int gameID) const { return at(chipIconsPaymentWindow_, gameID); }

  protected:
    void awake() override { instance_ = this; }
    void onDestroy() override;

  private:
    static const engine::Sprite* at(const std::vector<engine::Sprite>& list, int index);

    std::vector<engine::Sprite> chipIcons_;
    std::vector<engine::Sprite> chipIconsPaymentWindow_;
    static inline engine::Ref<UtilLayer> instance_;
};

}  // namespace shell
