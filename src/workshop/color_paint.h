#pragma once
// The paint station on bar page 4: a row of paint bottles. A choice shows the spray bottle, turns
// its particles to the colour at once and its paint 0.5 s later (when the bottle's picture and
// number label change too); choices are ignored until 1.5 s after the last one.
#include "workshop/station.h"

#include <vector>

namespace pp {

class Image;
class ParticleEmitter;

class ColorPaint : public Station {
public:
    std::vector<Color> PaintColor;       // per item button
    Object* Paint = nullptr;             // carries the spray's TouchPainter
    std::vector<Sprite> BottleColors;    // per item: the bottle picture
    std::vector<Sprite> ColorCode;       // per item: the number label
    Image* PaintBottleDefault = nullptr; // its parent is the bottle ("Open")
    Image* BottleColor = nullptr;
    Image* ColorNo = nullptr;
    ParticleEmitter* Particles = nullptr;

    void ChangeBottle(int i);
    // The particles' start colour becomes PaintColor[i].
    void changeColor(int i);

protected:
    // Showing the page highlights bottle 0 and takes a choice again (a hide ends the change).
    void onEnable() override;
    // A change cut short by the hide is applied at once, so the colour shown is the one painted.
    void onDisable() override;

private:
    Routine change(int i);
    void applyPaint(int i);
    Object* bottle() const;
    int pending_ = -1; // the choice whose paint is still to come
};

} // namespace pp
