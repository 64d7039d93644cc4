#include "content/stress_scene.h"

#include "platform/asset_catalog.h"
#include "platform/component.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui_builder.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace pp {

namespace {

// Moves every coin of the scene in one update, so the bench measures drawing, not hooks.
class CoinStress final : public Component {
public:
    struct Coin {
        Object* object;
        Vec2 position, velocity; // reference pixels from the canvas centre, per second
        float angle, spin;       // degrees, per second
    };
    std::vector<Coin> coins;
    Vec2 half; // the box the coins' centres stay in

    void update() override {
        float dt = static_cast<float>(time().deltaTime);
        for (Coin& c : coins) {
            c.position += c.velocity * dt;
            bounce(c.position.x, c.velocity.x, half.x);
            bounce(c.position.y, c.velocity.y, half.y);
            c.object->setAnchoredPosition(c.position);
            if (c.spin != 0) {
                c.angle = std::fmod(c.angle + c.spin * dt, 360.0f);
                c.object->setLocalRotation(c.angle);
            }
        }
    }

private:
    static void bounce(float& p, float& v, float limit) {
        if (p > limit) p = 2 * limit - p, v = -std::abs(v);
        if (p < -limit) p = -2 * limit - p, v = std::abs(v);
    }
};

} // namespace

StressSettings& stressSettings() {
    static StressSettings settings;
    return settings;
}

void buildStressScene(Scene& scene) {
    const StressSettings& s = stressSettings();
    Node canvas = Ui(scene).canvas("Canvas");
    Sprite coin = sprite("coin");
    auto* stress = canvas.add<CoinStress>();
    stress->half = {Screen::referenceWidth / 2 - coin.size.x / 2,
                    Screen::referenceHeight / 2 - coin.size.y / 2};
    stress->coins.reserve(static_cast<size_t>(s.sprites));
    // Starts on a spiral and headings by the golden angle: spread out and never in step.
    const float golden = std::numbers::pi_v<float> * (3 - std::sqrt(5.0f));
    for (int i = 0; i < s.sprites; ++i) {
        float k = static_cast<float>(i);
        float r = std::sqrt((k + 0.5f) / static_cast<float>(s.sprites));
        Vec2 at{std::cos(k * golden) * r * stress->half.x, std::sin(k * golden) * r * stress->half.y};
        float speed = 120 + static_cast<float>(i * 37 % 240); // 120 to 359 px/s
        Vec2 velocity{std::cos(k * golden * 3) * speed, std::sin(k * golden * 3) * speed};
        float spin = s.turning ? (i % 2 ? 1.0f : -1.0f) * (60 + static_cast<float>(i % 5) * 30) : 0;
        Node n = canvas.image("Coin", coin).at(at.x, at.y).raycast(false);
        stress->coins.push_back({n.object(), at, velocity, 0, spin});
    }
}

} // namespace pp
