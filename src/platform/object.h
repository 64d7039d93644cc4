#pragma once
// A scene object: name, tag, shown state, place in the hierarchy, transform, and for user-interface
// objects a rect. Objects are owned by their scene; create them through Scene or a builder.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace pp {

class Component;
class Engine;
class Scene;

// Rect of a user-interface object, laid out inside its parent's rect. The anchored position is the
// pivot's offset from the anchor reference point; it is what a UI object stores, so a parent that
// changes size moves its anchored children with it. The local position is derived from it.
struct UiRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
};

class Object : public Identity {
public:
    Object(Scene& scene, std::string name, bool ui);
    ~Object();

    std::string name;
    std::string tag;

    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    // --- shown / hidden
    bool shownSelf() const { return shownSelf_; }
    bool shownInHierarchy() const { return shownInHierarchy_; }
    // Runs onDisable / onEnable on the affected components; showing a shown object runs nothing.
    void setShown(bool shown);

    // --- hierarchy
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(siblingCount()) - 1); }
    // Re-parents (null makes it a root). keepWorldPosition keeps where it is on screen.
    void setParent(Object* parent, bool keepWorldPosition = true);
    bool isDescendantOf(const Object* ancestor) const;
    // Direct child by name, or a descendant by path "A/B/C". Hidden objects included.
    Object* child(std::string_view nameOrPath) const;
    // Path from the scene root, e.g. "Canvas/Home/Play".
    std::string path() const;

    // --- transform (2D with a depth; rotation in degrees about z, and a turn about the vertical axis)
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    Vec3 position() const;
    void setPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    float rotation() const;
    void setRotation(float degrees);
    // A turn about the object's own vertical axis in degrees, as a coin spins, seen head-on: the
    // object is squashed across by the cosine of the angle (edge-on at 90), and past 90 its back
    // faces the viewer, which is its picture mirrored. It acts before the turn about z and is
    // not part of rotation() or the scale.
    float localTurnY() const { return localTurnY_; }
    void setLocalTurnY(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    // World matrix of the xy plane (cached; recomputed only after a change up the chain).
    const Affine& worldMatrix() const;
    Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }

    // --- user-interface rect (only for objects created as UI objects)
    bool isUi() const { return ui_; }
    const UiRect& uiRect() const { return rect_; }
    Vec2 anchorMin() const { return rect_.anchorMin; }
    Vec2 anchorMax() const { return rect_.anchorMax; }
    Vec2 pivot() const { return rect_.pivot; }
    Vec2 sizeDelta() const { return rect_.sizeDelta; }
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 pivot);
    void setSizeDelta(Vec2 size);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // Size of the rect in its own units, and the rect in local space (the pivot at the origin).
    Vec2 size() const;
    Rect localRect() const;

    // --- components
    template <class T, class... Args> T* add(Args&&... args);
    template <class T> T* get() const;
    template <class T> T* getInChildren(bool includeHidden = false) const;
    template <class T> T* getInParent() const;
    template <class T> void getAll(std::vector<T*>& out) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroys this object and its children at the end of the frame.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }
    uint8_t uiRoles() const { return uiRoles_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend void silenceObject(Object& o);
    void attachComponent(std::unique_ptr<Component> c);
    size_t siblingCount() const;
    void updateShownInHierarchy(bool parentShown);
    void markWorldDirty() const;
    Vec2 anchorReference() const;
    void setSceneRecursive(Scene* scene);

    Scene* scene_;
    bool ui_;
    bool shownSelf_ = true;
    bool shownInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool silenced_ = false; // a losing single-instance newcomer: no further hooks
    uint8_t uiRoles_ = 0;   // union of its components' ui roles
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{}; // for a UI object: x, y are the anchored position
    float localRotation_ = 0;
    float localTurnY_ = 0;
    Vec3 localScale_{1, 1, 1};
    UiRect rect_;
    mutable Affine world_;
    mutable float worldZ_ = 0;
    mutable bool worldDirty_ = true;
};

} // namespace pp

