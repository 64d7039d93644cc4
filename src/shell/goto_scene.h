#pragma once
// Changes scene by name through the loading scene.
#include <string>

#include "platform/component.h"

namespace pp {

class GotoScene : public Component {
public:
    static inline GotoScene* Instance = nullptr; // the newest one, set at creation

    // Loads "Loading", which then opens Name.
    void SceneName(const std::string& Name);

protected:
    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

} // namespace pp
