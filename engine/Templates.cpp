/*
 * Keeps a map from template path to builder and turns an entry into a node tree. instantiate
 * checks the bundle with Assets on each call, so a path can be registered before its bundle loads.
 * It then creates the root, runs the builder on it and sets the active state last; failures come
 * back as a Result carrying a message.
 */
#include "engine/Templates.h"

#include <exception>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {

void Templates::add(std::string path, std::string bundle, Builder builder, bool activeRoot) {
    entries_.insert_or_assign(std::move(path), Entry{std::move(bundle), std::move(builder), activeRoot});
}

bool Templates::available(std::string_view path) const {
    auto it = entries_.find(path);
    return it != entries_.end() && (it->second.bundle.empty() || assets_.isLoaded(it->second.bundle));
}

const std::string* Templates::bundleOf(std::string_view path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : &it->second.bundle;
}

std::string_view Templates::fileName(std::string_view path) {
    const auto slash = path.rfind('/');
    // "Common/chat" gives "chat"; a path without a slash is returned whole. The view points into
    // the caller's string.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Result<Node*> Templates::instantiate(std::string_view path, Node* parent) const {
    auto it = entries_.find(path);
    if (it == entries_.end())
        return fail("template " + std::string(path) + " is not registered");
    const Entry& e = it->second;
    if (!e.bundle.empty() && !assets_.isLoaded(e.bundle))
        return fail("template " + std::string(path) + " needs bundle " + e.bundle + ", which is not loaded");
    const std::string name(fileName(path));
    Node& root = parent ? parent->addChild(name) : engine_.createRoot(name);
    root.setActive(false);
    try {
        if (e.builder)
            e.builder(root);
    } catch (const std::exception& ex) {
        // A builder that throws may have filled the root halfway, so the whole root is destroyed.
        root.destroy();
        return fail("template " + std::string(path) + ": " + ex.what());
    }
    root.setActive(e.activeRoot);
    return &root;
}

}  // namespace engine
