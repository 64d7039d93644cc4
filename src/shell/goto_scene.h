#pragma once
// Changes scene by name through the loading scene.
#include "platform/class_ref.h"
#include "platform/component.h"

#include <string>

namespace pp {

class GotoScene : public Component {
public:
    static inline ClassRef<GotoScene> Instance; // the newest one, set at creation

    // Loads "Loading", which then opens Name.
    void SceneName(const std::string& Name);

protected:
    void awake() override { setInstance(Instance, this); }
};

} // namespace pp
