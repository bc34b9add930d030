#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

class Assets;
class Engine;
class Node;

// Object templates: C++ builders registered under a path ("Prefabs/Common/chatWindow") and owned
// by a bundle. A template can be built only while its bundle is loaded; one registered with no
// bundle is a built-in resource, available from the start.
class Templates {
  public:
    using Builder = std::function<void(Node& root)>;

    Templates(Engine& engine, const Assets& assets) : engine_(engine), assets_(assets) {}

    // The root is built inactive and then set to activeRoot, so awake and onEnable run once,
    // with every child and component of the template in place. A later add replaces the path.
    void add(std::string path, std::string bundle, Builder builder, bool activeRoot = true);
    bool has(std::string_view path) const { return entries_.find(path) != entries_.end(); }
    // Registered, and its bundle loaded.
    bool available(std::string_view path) const;
    // The owning bundle's name, or nullptr.
    const std::string* bundleOf(std::string_view path) const;

    // Builds the template under parent (a new root when null); the new node is named after the
    // path's last component. Fails when the path is unknown or its bundle is not loaded.
    Result<Node*> instantiate(std::string_view path, Node* parent) const;

    static std::string_view fileName(std::string_view path);

  private:
    struct Entry {
        std::string bundle;
        Builder builder;
        bool activeRoot;
    };
    Engine& engine_;
    const Assets& assets_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
