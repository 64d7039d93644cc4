#pragma once
// The fabric station on bar page 3. Its page shown, fabric 0 is chosen: the piece of fabric waits
// by the case; dragged onto the case's fabric zone it is laid there and the cutter comes in; the
// cutter runs along the cut line while a finger rests on it, and once the cut is done the case
// wears the fabric (EndWork). No busy flag: a choice restarts from the piece.
#include "platform/class_ref.h"
#include "platform/routine.h"
#include "platform/weak_list.h"
#include "workshop/station.h"

#include <vector>

namespace pp {

class Image;

class Textures : public Station {
public:
    static inline ClassRef<Textures> instance;

    WeakList<Object> AllCases;    // per case shape: its material takes the fabric
    WeakList<Object> Trim;        // per case shape: shown with the look, over the paint
    Object* BottomMenu = nullptr; // the bar ("Open")
    Object* FabricWork = nullptr; // the piece, the cutter and the hints; shown with the page
    Object* DragFabric = nullptr; // the piece: image, drag handler, touch group, "In", "Scale", "Close"
    Object* Hand = nullptr;       // the hint to drag the piece onto the case
    WeakList<Image> PlacedFabric; // per case shape: child 1 of its "Fabrics" zone
    std::vector<Sprite> Fabrics;  // per item: the piece
    std::vector<std::vector<Sprite>> CutFabrics;   // per case shape, per item: the fabric cut to it
    std::vector<std::vector<Sprite>> case_Texture; // per case shape, per item: the case's look
    int current_tex = 0;

    void changeFabric(int i);
    // The cut is over: a second later the case wears the fabric, a second after that the bar opens.
    void EndWork();
    // The placed fabric of the shown case, or null.
    Image* placed() const;

protected:
    void awake() override;
    void onEnable() override;
    // A fabric still on its way to the case is put on at once: nothing cut is lost with the page.
    void onDisable() override;

private:
    Routine endWork();
    void apply();
    bool pending_ = false;
};

} // namespace pp
