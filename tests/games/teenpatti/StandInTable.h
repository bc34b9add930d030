#pragma once

#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"
#include "table/TableScene.h"

namespace teenpatti {

// The table's views on their scene root, stepped frame by frame on the manual clock.
struct StandInTable {
    void buildTable() {
        engine::Node& root = table::TableScene::buildRoot(engine, "TeenpattiGameController");
        layer1 = root.find("layer1");
        layer2 = root.find("layer2");
        views = TeenpattiTableBuilder::build(*layer1, *layer2);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine.step(1.0f / 60);
    }
    // Whether the object at the path exists and shows.
    bool shownAt(const std::string& path) {
        engine::Node* n = engine.find(path);
        return n && n->activeInHierarchy();
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Node* layer1 = nullptr;
    engine::Node* layer2 = nullptr;
    TeenpattiTableViews views;
};

}  // namespace teenpatti
