#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Engine;

// A scene object: name, active flag, ordered children (sibling index = drawing order),
// local placement, a rect (size, anchors, pivot) and components.
class Node : public Object {
  public:
    ~Node() override;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // --- hierarchy ---
    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    Node& addChild(std::string name);
    // Moves this node under another parent (nullptr makes it a root). With keepWorld the
    // world position, scale and rotation stay where they are.
    void setParent(Node* newParent, bool keepWorld = false);
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // Path of child names separated by '/', relative to this node.
    Node* find(std::string_view path) const;
    // Depth-first search of the subtree (this node included) by tag.
    Node* findWithTag(std::string_view tag);
    std::vector<Node*> findAllWithTag(std::string_view tag);
    // Full path from the root: "Root/Child/Leaf".
    std::string path() const;
    // Copies the subtree (components that support clone) under the given parent.
    Node& clone(Node* newParent) const;
    bool isAncestorOf(const Node& other) const;

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs onEnable/onDisable hooks of the affected subtree synchronously.
    void setActive(bool active);

    // Deferred to the end of the frame; Refs read empty from then on.
    void destroy();
    bool isDestroying() const { return destroying_; }
    // A root that survives scene loads.
    void keepAcrossScenes() { keep_ = true; }
    bool keptAcrossScenes() const { return keep_; }

    // --- components ---
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T>
    T& getOrAddComponent() {
        if (T* t = getComponent<T>())
            return *t;
        return addComponent<T>();
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = getComponent<T>())
            return t;
        for (auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->getComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- placement (local to the parent's pivot) ---
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    void setLocalScale(float s) { localScale_ = {s, s, s}; }
    // Rotation about z in degrees.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;
    // Local-to-world of this node's pivot.
    Affine2 localToWorld() const;
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }

    // --- rect ---
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSize(Vec2 size) { sizeDelta_ = size; }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    // Size after stretching by the anchors inside the parent's rect.
    Vec2 rectSize() const;
    // Offset of the anchor reference point from the parent's pivot, in parent units.
    Vec2 anchorOffset() const;
    // True when the world point lies inside this node's rect.
    bool containsWorldPoint(Vec2 world) const;

  private:
    friend class Engine;
    Node(Engine& engine, std::string name, Node* parent);

    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    void runAwakeAndEnable(Component& c);
    void markDestroying();
    std::unique_ptr<Node> detach();
    void adopt(std::unique_ptr<Node> child, std::size_t index);
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        for (auto& ch : children_)
            ch->collect<T>(out, includeInactive);
    }

    Engine* engine_;
    std::string name_;
    std::string tag_;
    Node* parent_;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool keep_ = false;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    Vec2 sizeDelta_{100, 100};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
