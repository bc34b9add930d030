#pragma once

// The pictures a table draws in the client (the felt, the card backs, the chip marks) from this
// build's packaged common bundle, and the painted card faces: a benchmark's table built after
// this carries the same art as the real one.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Assets.h"
#include "engine/BuildBundles.h"
#include "engine/Bundle.h"
#include "engine/CurlHttpClient.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "shell/assets/GameLoader.h"
#include "table/views/CardFacePainter.h"

namespace benchsupport {

struct PackagedArt {
    engine::Assets assets;
    engine::CurlHttpClient http;

    explicit PackagedArt(engine::Engine& engine) : assets(engine), http(engine) {
        table::CardFacePainter::install();
        auto common = engine::Bundle::readFile(std::filesystem::path(engine::build::kPackagedBundleFolder) /
                                               "xjcommon");
        // Without it the frames would be another table's: the figures would mislead.
        if (!common.ok() || !assets.add(std::move(*common)).ok()) {
            std::fprintf(stderr, "no packaged common bundle in %s\n", engine::build::kPackagedBundleFolder);
            std::exit(1);
        }
        engine::Node& boot = engine.createRoot("Art");
        boot.keepAcrossScenes();
        boot.addComponent<shell::GameLoader>(assets, http, "packaged", "bundle-cache");
    }
};

}  // namespace benchsupport
