/*
 * Registers a plain 160 by 160 background as a built-in template and puts a copy under the
 * component's node when it starts. Registration has to come first; a failed copy is only logged.
 */
#include "shell/popups/InitScenePrefab.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "shell/util/CommonUtility.h"

namespace shell {

void InitScenePrefab::registerResource(engine::Templates& templates) {
    templates.add(
        kProfileBG, "",
        [](engine::Node& root) {
            root.setSize({160, 160});
            auto& image = root.addComponent<engine::Image>();
            image.setColor({0.22f, 0.25f, 0.32f, 1});
            image.setRaycastTarget(false);
        },
        false);
}

void InitScenePrefab::start() {
    if (auto made = templates_.instantiate(kProfileBG, &node()); !made)
        CommonUtility::setErrorLog(std::string(CLASSNAME) + " : " + made.error());
}

}  // namespace shell
