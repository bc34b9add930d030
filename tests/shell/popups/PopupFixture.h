#pragma once

#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/popups/BasePopup.h"
#include "tests/shell/popups/ShellFixture.h"

namespace shell {

// A popup that records how it opened and closed.
class RecordingPopup : public BasePopup {
  public:
    std::vector<CloseType> closes;
    int opens = 0;
    int closeCallbacks = 0;
    void popupClosed(CloseType type) override { closes.push_back(type); }
    void onOpenComplete() override { ++opens; }
};

// Three popup types of the registry, made by test templates.
struct RateUsScript : RecordingPopup {
    static constexpr const char* CLASSNAME = "RateUsScript";
};
struct BonusWindow : RecordingPopup {
    static constexpr const char* CLASSNAME = "BonusWindow";
};
struct StoreScript : RecordingPopup {
    static constexpr const char* CLASSNAME = "StoreScript";
};

// The shell with its start-up bundles loaded and the recording popups registered.
class PopupFixture : public ShellFixture {
  protected:
    void registerTemplates() override {
        add<RateUsScript>("Prefabs/Common/Popups/RatingPopup");
        add<BonusWindow>("Prefabs/Common/Popups/BonusPopup");
        add<StoreScript>("Prefabs/Common/Popups/store/store");
    }
    void SetUp() override {
        ShellFixture::SetUp();
        loadStartupBundles();
    }

    template <class T>
    void add(const char* path) {
        assets.templates().add(
            path, "xjcommon",
            [](engine::Node& root) {
                root.addChild("Content").setSize({200, 100});
                auto& popup = root.addComponent<T>();
                popup.setPopupCloseCallback([&popup] { ++popup.closeCallbacks; });
            },
            false);
    }

    template <class T>
    T& popupOn(int layerNumber) {
        T* p = PrefabInstantiator::Instance().getLoadedPrefab<T>(layer->layer(layerNumber), true);
        EXPECT_NE(p, nullptr);
        return *p;
    }

    // Long enough for any open or close animation.
    void settle() { step(60); }

    // Shown at rest, or hidden: never caught between.
    static bool atRestOrHidden(const BasePopup& p) {
        if (!p.isShown())
            return true;
        const PopupPrefab* frame = p.popupPrefab();
        return frame && !frame->isAnimating() && frame->fullPopup()->alpha() == 1.0f &&
               frame->popupView()->localScale().x == 1.0f;
    }
};

}  // namespace shell
