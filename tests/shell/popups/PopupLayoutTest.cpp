// Where the shell's popups put their content in the shared frame: under the header, with only a
// popup's own close button drawn over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "shell/popups/AboutScript.h"
#include "shell/popups/ConfirmationPopup.h"
#include "shell/popups/InformationPopup.h"
#include "shell/settings/SettingsScript.h"
#include "tests/shell/popups/PopupFixture.h"

namespace shell {
namespace {

class PopupLayoutTest : public PopupFixture {
  protected:
    // Shows the popup and lets its opening animation end, so that positions are measured at rest.
    // Gives null when the prefab does not load, which the test asserts on.
    template <class T>
    BasePopup* open() {
        T* popup = PrefabInstantiator::Instance().getLoadedPrefab<T>(layer->layer1(), true);
        if (popup) {
            popup->showPopup();
            settle();
        }
        return popup;
    }
};

TEST_F(PopupLayoutTest, ContentLiesUnderTheHeaderAndOnlyAnOwnCloseButtonOverIt) {
    struct Case {
        const char* name;
        // Each instance of open<T> returns BasePopup*, so one member pointer type fits the whole
        // table.
        BasePopup* (PopupLayoutTest::*open)();
    };
    const Case cases[] = {
        {"settings", &PopupLayoutTest::open<SettingsScript>},
        {"about", &PopupLayoutTest::open<AboutScript>},
        {"confirmation", &PopupLayoutTest::open<ConfirmationPopup>},
        {"information", &PopupLayoutTest::open<InformationPopup>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BasePopup* popup = (this->*c.open)();
        ASSERT_NE(popup, nullptr);
        PopupPrefab* frame = popup->popupPrefab();
        ASSERT_NE(frame, nullptr);
        engine::Node* body = frame->popupView();
        engine::Node* header = frame->headerNode();
        ASSERT_TRUE(body && header && header->activeSelf());
        // Measured from the middle of the body with y upwards: a body 400 high with a header of 60
        // gives 200 - 60 = 140.
        const float headerBottom = body->rectSize().y / 2 - header->rectSize().y;
        for (std::size_t i = 0; i < body->childCount(); ++i) {
            engine::Node* part = body->child(i);
            if (!part->activeSelf() || part == header || part->name() == "Tile")
                continue;
            // A later sibling is drawn on top, so a part after the header covers it and must have
            // "Close" in its name. Such a part skips the height checks.
            if (part->siblingIndex() > header->siblingIndex()) {
                EXPECT_NE(part->name().find("Close"), std::string::npos)
                    << part->name() << " over the header";
                continue;
            }
            // The part and what it holds, in the body's units.
            const float y = part->localPosition().y;
            // The top edge is the centre plus half the height: at y 20 and 240 high it is 140,
            // just within the example above. The half unit absorbs rounding.
            EXPECT_LE(y + part->rectSize().y / 2, headerBottom + 0.5f) << part->name() << " under the header";
            // Goes one level down only, adding the part's y to the child's own; scale is not taken
            // into account.
            for (std::size_t k = 0; k < part->childCount(); ++k) {
                const engine::Node* inner = part->child(k);
                if (inner->activeSelf()) {
                    EXPECT_LE(y + inner->localPosition().y + inner->rectSize().y / 2, headerBottom + 0.5f)
                        << part->name() << "/" << inner->name() << " under the header";
                }
            }
        }
        // Closed before the next row, so that popups do not pile up on the layer.
        popup->HidePopupWithoutAnim();
        settle();
    }
}

}  // namespace
}  // namespace shell
