#include "platform/local_ad_views.h"

#include "platform/local_ad_network.h"
#include "platform/ui_builder.h"

#include <algorithm>

namespace pp {

namespace {
// A picture of the look at the size the view lays it out at, in its tint.
Node picture(const Node& parent, std::string name, const AdPicture& p, float w, float h) {
    Node n = parent.image(std::move(name), Sprite{p.texture, {0, 0, 1, 1}, {w, h}});
    n.color(p.tint);
    return n;
}
Node button(const Node& parent, std::string name, const AdPicture& p, float w, float h) {
    Node n = picture(parent, std::move(name), p, w, h);
    n.add<Button>();
    return n;
}

// A text of a fixed size centred on (x, y) of its parent's centre.
// An empty font name keeps the Text default.
Text* label(const Node& parent, std::string name, std::string value, Rect box, const std::string& font,
            float size, Color color, TextAlign align = TextAlign::Center) {
    Node n = parent.text(std::move(name), std::move(value));
    n.anchors({0.5f, 0.5f}, {0.5f, 0.5f}).size(box.w, box.h).at(box.x, box.y);
    auto* t = n.get<Text>();
    if (!font.empty()) t->font = font;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    return t;
}

// The round close button at 120 px, its icon a little above the centre (over the button's lip).
Node closeButton(const Node& parent, const LocalAdLook& look, float x, float y,
                 std::function<void()> onClose) {
    Node b = button(parent, "Close", look.closeButton, 200, 200).size(120, 120).at(x, y);
    picture(b, "Icon", look.closeIcon, 128, 128).size(62, 62).at(0, 6).raycast(false);
    b.onClick(std::move(onClose));
    return b;
}
} // namespace

FullScreenAdView buildFullScreenAdView(Scene& scene, const LocalAdLook& look, const AdCreative& creative,
                                       AdFormat format, std::function<void()> onClose,
                                       std::function<void()> onAction) {
    FullScreenAdView v;
    Ui ui(scene);
    Node root = ui.canvas("AdScreen", LocalAdNetwork::fullScreenSortOrder);
    v.root = root;
    // Opaque and taking every touch: the game under it gets none.
    root.image("Backdrop").stretch().color(creative.backdrop);
    Node sponsor = root.text("Sponsored", "Sponsored");
    sponsor.anchors({0, 1}, {0, 1}).pivot(0, 1).size(520, 56).at(48, -40);
    auto* st = sponsor.get<Text>();
    if (!look.regularFont.empty()) st->font = look.regularFont;
    st->fontSize = 32;
    st->color = look.caption;
    st->alignment = TextAlign::Left;

    // The card: the brand on its title band, the picture and the tagline in its well; the close
    // control at its top right corner (card-local centre (360, 340)).
    Node card = picture(root, "Card", look.card, 860, 900).at(0, 160).raycast(false);
    label(card, "Title", creative.name, {0, 358, 440, 100}, look.boldFont, 64, look.title);
    picture(card, "Picture", creative.picture, 400, 400).at(0, 40).raycast(false);
    label(card, "Tagline", creative.tagline, {0, -262, 640, 150}, look.regularFont, 44, look.text);

    Node action = button(root, "Action", look.actionButton, 560, 180).at(0, -440);
    action.onClick(std::move(onAction));
    v.action = action;
    v.actionLabel = label(action, "Label", "Take a look", {0, 12, 500, 110}, look.boldFont, 56, look.label);

    Node close = closeButton(card, look, 360, 340, std::move(onClose));
    v.close = close;
    if (format == AdFormat::Interstitial) {
        // The close button waits for the countdown; the chip holds its place meanwhile.
        close.hidden();
        Node chip = picture(card, "Countdown", look.countdownChip, 200, 200).size(120, 120).at(360, 340);
        chip.raycast(false);
        v.countdown = chip;
        v.countdownText = label(chip, "Seconds", "", {0, 6, 100, 90}, look.boldFont, 52, look.text);
    } else {
        Node frame = picture(root, "Progress", look.progressFrame, 800, 80).at(0, -640).raycast(false);
        Node fill = picture(frame, "Fill", look.progressFill, 800, 80).raycast(false);
        v.progress = fill.get<Image>();
        v.progress->type = Image::Type::Filled;
        v.progress->fillMethod = Image::FillMethod::Horizontal;
        v.progress->fillAmount = 0;
        v.status = label(root, "Status", "", {0, -750, 960, 80}, look.regularFont, 44, look.text);
    }
    return v;
}

BannerView buildBannerView(Scene& scene, const LocalAdLook& look, BannerPosition position,
                           const AdCreative& creative) {
    BannerView v;
    Ui ui(scene);
    Node root = ui.canvas("AdBanner", LocalAdNetwork::bannerSortOrder);
    v.root = root;
    int p = static_cast<int>(position);
    int column = p % 3, row = p / 3; // left, centre, right; top, centre, bottom
    float y = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
    constexpr float height = 168; // a 320 x 50 phone banner at the canvas's width
    Node strip = root.image("Strip");
    if (column == 1) {
        strip.anchors({0, y}, {1, y}).pivot(0.5f, y).size(0, height).at(0, 0);
    } else {
        float x = column == 0 ? 0.0f : 1.0f;
        strip.anchors({x, y}, {x, y}).pivot(x, y).size(720, height).at(0, 0);
    }
    v.strip = strip.get<Image>();
    // The card (700 x 168): the picture's window centred at (88, 76), the "Ad" chip at (627, 76),
    // the words between x 150 and 580.
    Node content = picture(strip, "Card", look.banner, 700, 168).raycast(false);
    picture(content, "Picture", creative.picture, 400, 400).size(112, 112).at(-262, 8).raycast(false);
    // One line each: a strip has no room for a second.
    label(content, "Name", creative.name, {15, 30, 420, 52}, look.boldFont, 40, look.text, TextAlign::Left)
        ->wrap = false;
    label(content, "Line", creative.shortLine, {15, -18, 420, 48}, look.regularFont, 32, look.caption,
          TextAlign::Left)
        ->wrap = false;
    label(content, "Ad", "Ad", {277, 8, 70, 50}, look.boldFont, 32, look.text);
    v.content = content;
    return v;
}

DebuggerView buildDebuggerView(Scene& scene, const LocalAdLook& look, std::function<void()> onClose) {
    DebuggerView v;
    Ui ui(scene);
    Node root = ui.canvas("AdDebugger", LocalAdNetwork::debuggerSortOrder);
    v.root = root;
    root.image("Backdrop").stretch().color(look.shade);
    // Panel-local positions: the title centred at (450, 90) from the top left, the rows in
    // x 60..840, y 230..1120.
    Node panel = picture(root, "Panel", look.panel, 900, 1200).raycast(false);
    label(panel, "Title", "Ad debugger", {0, 510, 560, 100}, look.boldFont, 64, look.title);
    closeButton(panel, look, 380, 470, std::move(onClose));
    Node rows = panel.child("Rows").size(780, 890).at(0, -75);
    v.rows = rows;
    return v;
}

size_t setDebuggerRows(Scene& scene, const LocalAdLook& look, Object& rows, size_t shownRows,
                       const std::vector<DebuggerLine>& lines) {
    constexpr float rowHeight = 92;
    constexpr size_t fits = 9; // rows in the panel's content area
    std::vector<DebuggerLine> shown(
        lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), fits)));
    if (lines.size() > fits) {
        shown.back() = {"and " + std::to_string(lines.size() - fits + 1) + " more", "", look.caption};
    }
    if (shown.size() != shownRows) {
        for (Object* row : rows.children())
            row->destroy();
        Node parent = Ui(scene).wrap(&rows);
        for (size_t i = 0; i < shown.size(); ++i) {
            Node row = parent.child("Row" + std::to_string(i)).size(780, rowHeight - 8);
            row.at(0, 445 - rowHeight / 2 - static_cast<float>(i) * rowHeight);
            label(row, "Label", "", {-105, 0, 570, rowHeight - 8}, look.regularFont, 32, look.text,
                  TextAlign::Left);
            label(row, "State", "", {290, 0, 200, rowHeight - 8}, look.boldFont, 36, look.text,
                  TextAlign::Right);
        }
    }
    size_t i = 0;
    for (Object* row : rows.children()) {
        if (row->destroyRequested()) continue;
        const DebuggerLine& line = shown[i++];
        row->child("Label")->get<Text>()->text = line.label;
        Text* state = row->child("State")->get<Text>();
        state->text = line.state;
        state->color = line.color;
    }
    return shown.size();
}

} // namespace pp
