/*
 * Builds the bowl as a button with the pieces as its children, and gives it one clip to tip and
 * one to come back. A tap goes to Bowl::ClickBowl, and RotateIn calls Bowl::Pour at the moment its
 * turn is complete. The pieces are added before the front picture, so that they lie between the
 * bowl's back and its front.
 */
#include "content/casemaking/bowl.h"

#include "casemaking/bowl.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "platform/asset_catalog.h"
#include "platform/collider.h"
#include "platform/rigidbody.h"

#include <iterator>
#include <string>

namespace pp::making {

namespace {
namespace line = config::line;

struct PieceArt {
    const char* file;
    std::initializer_list<Vec2> outline;
};
const PieceArt pieceArt[] = {
    {"line_piece_bead", {{85, 63}, {63, 85}, {33, 85}, {11, 63}, {11, 33}, {33, 11}, {63, 11}, {85, 33}}},
    {"line_piece_cube", {{24, 13}, {72, 13}, {83, 24}, {83, 72}, {72, 83}, {24, 83}, {13, 72}, {13, 24}}},
    {"line_piece_gummy", {{42, 19}, {54, 19}, {84, 71}, {79, 81}, {17, 81}, {12, 71}}},
    {"line_piece_heart", {{33, 11}, {63, 11}, {85, 26}, {84, 50}, {48, 84}, {12, 50}, {11, 26}}},
    {"line_piece_hex", {{36, 14}, {60, 14}, {86, 42}, {86, 54}, {60, 82}, {36, 82}, {10, 54}, {10, 42}}},
    {"line_piece_pill", {{32, 23}, {64, 23}, {84, 33}, {84, 63}, {64, 73}, {32, 73}, {12, 63}, {12, 33}}},
};

// The pieces lie in the bowl, held still until it pours.
void addPieces(Node bowl) {
    // The seats are indexed without wrapping and there are six, so line::pieces must not go above
    // 6.
    const Vec2 seats[] = {{-120, 6}, {-50, 0}, {20, 4}, {90, 10}, {-85, 56}, {-15, 60}};
    for (int k = 0; k < line::pieces; ++k) {
        const PieceArt& p = pieceArt[k % std::size(pieceArt)];
        Node piece = bowl.image("Material" + std::to_string(k), sprite(p.file))
                         .size(96, 96)
                         .scale(line::pieceScale)
                         .at(seats[k].x, seats[k].y)
                         .raycast(false)
                         .tag("Material");
        auto* body = piece.add<Rigidbody>();
        body->type = BodyType::Kinematic;
        auto* shape = piece.add<PolygonCollider>();
        // The size must match the picture's 96 x 96 or the collider leaves the art: the bead's
        // corner {85, 63} becomes (37, -15) from the centre.
        shape->points = outline(p.outline, 96, 96);
        shape->bounciness = 0.15f;
        shape->friction = 0.6f;
    }
}
} // namespace

Node buildBowl(Node panel) {
    // The pivot is the point the bowl turns about: 0.956 of 360 is 344 from the left, 0.677 of 260
    // is 176 from the bottom.
    Node bowl = pressablePicture(panel, "Bowl", "line_bowl", 360, 260).pivot(0.956f, 0.677f).at(-96, 576);
    auto* tipping = bowl.add<Bowl>();
    bowl.onClick([tipping] { tipping->ClickBowl(); });
    addPieces(bowl);
    picture(bowl, "Front", "line_bowl_front", 360, 260);
    auto* bowlAnim = anim(bowl);
    Clip& tip = bowlAnim->add({.id = "RotateIn", .length = 0.9f});
    tip.track("", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InOutQuad}, {0.7f, {-110, 0, 0}}};
    tip.at(0.7f, [tipping] { tipping->Pour(); });
    Clip& back = bowlAnim->add({.id = "RotateOut", .length = 0.6f});
    // Starts at the -110 where RotateIn ends; change both together or the bowl jumps.
    back.track("", TrackProperty::Rotation).keys = {{0, {-110, 0, 0}, Ease::InOutQuad}, {0.6f, {0, 0, 0}}};
    return bowl;
}

} // namespace pp::making
