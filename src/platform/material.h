#pragma once
// A surface material: pictures in named texture slots. An image that has a material draws the
// picture in its "_MainTex" slot instead of its own sprite, so replacing that slot re-skins every
// image sharing the material at once (a case's look after a fabric or a gradient is applied).
//
//   auto look = std::make_shared<Material>();
//   look->setTexture(Material::mainTex, caseSprite);
//   caseImage->material = look;
//   look->setTexture(Material::mainTex, textureId("fabric_3"));   // the case now shows the fabric
//
// Slot names are case-sensitive.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw_list.h"

namespace pp {

class Material {
public:
    static constexpr std::string_view mainTex = "_MainTex";

    // Puts a picture in a slot, replacing what was there.
    void setTexture(std::string_view slot, Sprite sprite);
    // A whole texture: the full picture, of no known natural size.
    void setTexture(std::string_view slot, TextureId texture) {
        setTexture(slot, Sprite{texture, {0, 0, 1, 1}, {}});
    }
    // The picture in a slot, or none when the slot is empty.
    std::optional<Sprite> texture(std::string_view slot) const;
    bool hasTexture(std::string_view slot) const { return find(slot) != nullptr; }
    void clearTexture(std::string_view slot);

private:
    struct Slot {
        std::string name;
        Sprite sprite;
    };
    const Slot* find(std::string_view slot) const;

    std::vector<Slot> slots_; // a material has a few slots: a list is quicker than a map
};

} // namespace pp
