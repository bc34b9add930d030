#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace teenpatti {

// The table's own popups: the table help with its picture (ordinary or variation table) and
// the table's limits, and the no-limit bonus's count of games still to play.
class TeenpattiTablePopups : public engine::Component {
  public:
    static constexpr const char* kName = "TablePopups";
    static constexpr const char* kMaxBlinds = "4";

    static std::unique_ptr<TablePopups> create(engine::Node& layer);

    // With autoCloseSeconds above 0 the help closes by itself.
    void showInfoHelp(float autoCloseSeconds);
    void closeInfoHelp();
    void showNolimitCount(int32_t count);

  private:
    void build();

    engine::Ref<engine::Node> help_;
    engine::Ref<engine::Node> ordinaryPicture_;
    engine::Ref<engine::Node> variationPicture_;
    // Chaal limit, pot limit, maximum blinds, boot.
    std::array<engine::Ref<engine::Text>, 4> values_;
    std::array<engine::Ref<engine::Node>, 2> chips_;
    engine::Ref<engine::Node> count_;
    engine::Ref<engine::Text> countText_;
    engine::TweenHandle helpTimer_;
};

}  // namespace teenpatti
