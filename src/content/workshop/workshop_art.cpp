/*
 * Gives nodes named clips that do nothing until played, and makes up a button and two sets of
 * particle settings. slidingPanel and closingTool read the node's position or scale when called,
 * so place and scale it first. foldClips and iconWiggle write scales around 1 and would override
 * any other.
 */
#include "content/workshop/workshop_art.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/pressed_look.h"
#include "platform/asset_catalog.h"
#include "platform/canvas_group.h"

namespace pp::workshop {

namespace ws = config::workshop;

void slidingPanel(Node panel, Vec2 away, float seconds, std::initializer_list<const char*> leaving,
                  bool backHome) {
    auto* group = panel.get<CanvasGroup>();
    if (!group) group = panel.add<CanvasGroup>();
    auto* clips = making::anim(panel);
    // From its anchors: the panel may keep to an edge, which moves with the window's shape.
    const Vec3 rest{panel->anchoredPosition(), 0}, out = rest + Vec3{away.x, away.y, 0};
    Clip& open = clips->add({.id = "Open", .length = seconds});
    open.track("", TrackProperty::AnchoredPosition).keys = {{0, out, Ease::OutBack}, {seconds, rest}};
    // The fade is done at 60 % of the slide, so the overshoot and settling of OutBack are seen at
    // full strength.
    open.track("", TrackProperty::Alpha).keys = {{0, {0, 0, 0}, Ease::OutQuad}, {seconds * 0.6f, {1, 0, 0}}};
    // A leaving clip turns touches off and nothing there restores them, so a panel that comes back
    // must do it here.
    open.at(0, [group] { group->blocksRaycasts = true; });
    for (const char* id : leaving) {
        Clip& close = clips->add({.id = id, .length = seconds});
        close.track("", TrackProperty::AnchoredPosition).keys = {{0, rest, Ease::InQuad}, {seconds, out}};
        close.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}, Ease::InQuad}, {seconds, {0, 0, 0}}};
        close.at(0, [group] { group->blocksRaycasts = false; });
        if (backHome) {
            Object* o = panel;
            // By now alpha is 0, so the jump home is unseen; "Open" sets its own starting
            // position.
            close.atEnd([o, rest] { o->setAnchoredPosition(rest.xy()); });
        }
    }
}

void closingTool(Node tool, bool hide) {
    if (!tool.get<CanvasGroup>()) tool.add<CanvasGroup>();
    const float s = tool->localScale().x, t = ws::toolClose;
    // A caller may reach this clip as the last in the list right after the call, so add no other
    // clip after it here.
    Clip& close = making::anim(tool)->add({.id = "Close", .length = t});
    // Keys are multiples of the tool's own scale, taken from x for both axes: 0.8 swells to 0.864,
    // then shrinks to 0.16.
    close.track("", TrackProperty::Scale).keys = {{0, {s, s, 1}, Ease::OutQuad},
                                                  {t * 0.3f, {s * 1.08f, s * 1.08f, 1}, Ease::InBack},
                                                  {t, {0.2f * s, 0.2f * s, 1}}};
    close.track("", TrackProperty::Alpha).keys = {
        {0, {1, 0, 0}}, {t * 0.4f, {1, 0, 0}, Ease::InQuad}, {t, {0, 0, 0}}};
    // Without hiding, the tool ends still shown, at alpha 0 and a fifth of its scale.
    if (!hide) return;
    Object* o = tool;
    close.atEnd([o] { o->setShown(false); });
}

void foldClips(Node picture, float turn, float openSeconds) {
    auto* clips = making::anim(picture);
    Clip& fold = clips->add({.id = "Close", .length = 0.25f});
    fold.track("", TrackProperty::Scale).keys = {{0, {1, 1, 1}, Ease::InBack}, {0.25f, {0, 0, 1}}};
    fold.track("", TrackProperty::Rotation).keys = {{0, {0, 0, 0}, Ease::InQuad}, {0.25f, {turn, 0, 0}}};
    Clip& unfold = clips->add({.id = "Open", .length = openSeconds});
    unfold.track("", TrackProperty::Scale).keys = {{0, {0, 0, 1}, Ease::OutBack}, {openSeconds, {1, 1, 1}}};
    // With a turn of -25 the fold ends at -25 and this starts at 25; the jump is unseen because
    // the scale is 0 at both moments.
    unfold.track("", TrackProperty::Rotation).keys = {{0, {-turn, 0, 0}, Ease::OutQuad},
                                                      {openSeconds, {0, 0, 0}}};
}

void iconWiggle(Node icon) {
    const float t = ws::iconWiggle;
    Clip& wiggle = making::anim(icon)->add({.id = "Wiggle", .length = t, .loop = true});
    // Width grows as height shrinks and the other way round, keeping the area nearly even (1.1 x
    // 0.92 = 1.012). The first and last keys match, so the loop has no jump.
    wiggle.track("", TrackProperty::Scale).keys = {{0, {1, 1, 1}, Ease::InOutSine},
                                                   {t * 0.25f, {1.1f, 0.92f, 1}, Ease::InOutSine},
                                                   {t * 0.5f, {0.95f, 1.07f, 1}, Ease::InOutSine},
                                                   {t * 0.75f, {1.04f, 0.98f, 1}, Ease::InOutSine},
                                                   {t, {1, 1, 1}}};
}

Node itemButton(Node parent, std::string name, std::string_view frame, std::string_view icon,
                float iconSize) {
    Node b = parent.button(std::move(name), sprite(frame));
    b.get<Button>()->pressedColor = config::palette::pressedTint;
    b.add<PressedLook>()->drop = config::pressDrop;
    // The icon lets touches through to the frame, which is the button. Add any further child after
    // it, as it must stay child 0.
    Node i = b.image("Icon", sprite(icon)).size(iconSize, iconSize).at(0, 5).raycast(false);
    iconWiggle(i);
    return b;
}

ParticleSettings confetti() {
    ParticleSettings s;
    s.duration = 1;
    s.looping = false;
    s.rateOverTime = 0;
    // With no steady rate, the bursts are all there is: 26 + 14 = 40 pieces, under the cap of 60.
    s.bursts = {{0, 26}, {0.25f, 14}};
    s.startLifetime = {2.2f, 3.2f};
    s.startSpeed = {3.5f, 7.0f};
    s.startSize = {0.28f, 0.46f};
    s.startRotation = {0, 360};
    s.rotationSpeed = {-240, 240};
    s.gravityModifier = 0.45f;
    s.shape = EmitterShape::Cone;
    s.shapeRadius = 0.4f;
    s.coneAngle = 35;
    s.colorOverLifetime.alphaKeys = {{0, 1}, {0.8f, 1}, {1, 0}};
    s.maxParticles = 60;
    return s;
}

ParticleSettings airPuffs() {
    ParticleSettings s;
    // At 32 a second living up to 0.6 s, about 19 puffs are alive at once, well under the cap of
    // 40.
    s.rateOverTime = 32;
    s.startLifetime = {0.35f, 0.6f};
    s.startSpeed = {3.0f, 5.0f};
    s.startSize = {0.35f, 0.55f};
    s.startRotation = {0, 360};
    s.rotationSpeed = {-200, 200};
    s.shape = EmitterShape::Cone;
    s.shapeRadius = 0.12f;
    s.coneAngle = 14;
    s.colorOverLifetime.alphaKeys = {{0, 0.9f}, {1, 0}};
    s.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.6f}};
    s.maxParticles = 40;
    return s;
}

} // namespace pp::workshop
