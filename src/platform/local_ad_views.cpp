#include "platform/local_ad_views.h"

#include <algorithm>

#include "platform/local_ad_network.h"
#include "platform/ui_builder.h"

namespace pp {

namespace {
// Palette (docs/art.md).
const Color ink = Color::hex("#5B3A55");
const Color inkSoft = Color::hex("#5B3A55B3"); // 70 %: captions
const Color inkDim = Color::hex("#5B3A5573");  // 45 %: behind a popup
const Color white = Color::white();

Sprite sprite(const char* name, float w, float h) {
    return Sprite{textureId(name), {0, 0, 1, 1}, {w, h}};
}

const AdCreative creatives[] = {
    {"Pocket Meadow", "Tiny seeds that grow a whole flower meadow on your windowsill.",
     "Seeds for a windowsill meadow", "ad_pocket_meadow", Color::hex("#C9F0DE")},
    {"Button Jar", "A jar of 120 happy buttons to sew a smile on anything.", "120 happy buttons in a jar",
     "ad_button_jar", Color::hex("#FFE9A3")},
    {"Cloud Cocoa", "Marshmallow cocoa, as cosy as a cloud in a cup.", "Marshmallow cocoa in a cup",
     "ad_cloud_cocoa", Color::hex("#B5DFF7")},
};

// A text of a fixed size centred on (x, y) of its parent's centre.
Text* label(const Node& parent, std::string name, std::string value, Rect box, const char* font, float size,
            Color color, TextAlign align = TextAlign::Center) {
    Node n = parent.text(std::move(name), std::move(value));
    n.anchors({0.5f, 0.5f}, {0.5f, 0.5f}).size(box.w, box.h).at(box.x, box.y);
    auto* t = n.get<Text>();
    t->font = font;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    return t;
}

// The round pink close button of popups, at about 120 px, with the icon where the art puts it.
Node closeButton(const Node& parent, float x, float y, std::function<void()> onClose) {
    Node b = parent.button("Close", sprite("button_round_pink", 200, 200)).size(120, 120).at(x, y);
    b.image("Icon", sprite("icon_close", 128, 128)).size(62, 62).at(0, 6).raycast(false);
    b.onClick(std::move(onClose));
    return b;
}
} // namespace

size_t adCreativeCount() {
    return std::size(creatives);
}
const AdCreative& adCreative(size_t index) {
    return creatives[index % std::size(creatives)];
}

namespace adColors {
Color ready() {
    return Color::hex("#2FA57A");
}
Color busy() {
    return Color::hex("#5DB8EE");
}
Color failed() {
    return Color::hex("#FF5E6C");
}
Color showing() {
    return Color::hex("#D94F86");
}
Color idle() {
    return inkSoft;
}
} // namespace adColors

FullScreenAdView buildFullScreenAdView(Scene& scene, const AdCreative& creative, AdFormat format,
                                       std::function<void()> onClose, std::function<void()> onAction) {
    FullScreenAdView v;
    Ui ui(scene);
    Node root = ui.canvas("AdScreen", LocalAdNetwork::fullScreenSortOrder);
    v.root = root;
    // Opaque and taking every touch: the game under it gets none.
    root.image("Backdrop").stretch().color(creative.backdrop);
    Node sponsor = root.text("Sponsored", "Sponsored");
    sponsor.anchors({0, 1}, {0, 1}).pivot(0, 1).size(520, 56).at(48, -40);
    auto* st = sponsor.get<Text>();
    st->font = "regular";
    st->fontSize = 32;
    st->color = inkSoft;
    st->alignment = TextAlign::Left;

    // The card: a popup with the brand on its ribbon, the picture and the tagline in its well.
    // Card-local positions follow popup.svg (860 x 900, title centre (430, 92), close (790, 110)).
    Node card = root.image("Card", sprite("popup", 860, 900)).at(0, 160).raycast(false);
    label(card, "Title", creative.name, {0, 358, 440, 100}, "bold", 64, white);
    card.image("Picture", sprite(creative.picture, 400, 400)).at(0, 40).raycast(false);
    label(card, "Tagline", creative.tagline, {0, -262, 640, 150}, "regular", 44, ink);

    Node action = root.button("Action", sprite("button_wide_mint", 560, 180)).at(0, -440);
    action.onClick(std::move(onAction));
    v.action = action;
    v.actionLabel = label(action, "Label", "Take a look", {0, 12, 500, 110}, "bold", 56, white);

    Node close = closeButton(card, 360, 340, std::move(onClose));
    v.close = close;
    if (format == AdFormat::Interstitial) {
        // The close button waits for the countdown; the chip holds its place meanwhile.
        close.hidden();
        Node chip =
            card.image("Countdown", sprite("button_round_cream", 200, 200)).size(120, 120).at(360, 340);
        chip.raycast(false);
        v.countdown = chip;
        v.countdownText = label(chip, "Seconds", "", {0, 6, 100, 90}, "bold", 52, ink);
    } else {
        Node frame = root.image("Progress", sprite("progress_frame", 800, 80)).at(0, -640).raycast(false);
        Node fill = frame.image("Fill", sprite("progress_fill", 800, 80)).raycast(false);
        v.progress = fill.get<Image>();
        v.progress->type = Image::Type::Filled;
        v.progress->fillMethod = Image::FillMethod::Horizontal;
        v.progress->fillAmount = 0;
        v.status = label(root, "Status", "", {0, -750, 960, 80}, "regular", 44, ink);
    }
    return v;
}

BannerView buildBannerView(Scene& scene, BannerPosition position, const AdCreative& creative) {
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
    // ad_banner.svg (700 x 168): the picture's window centred at (88, 76), the "Ad" chip at
    // (627, 76), the words between x 150 and 580.
    Node content = strip.image("Card", sprite("ad_banner", 700, 168)).raycast(false);
    content.image("Picture", sprite(creative.picture, 400, 400)).size(112, 112).at(-262, 8).raycast(false);
    // One line each: a strip has no room for a second.
    label(content, "Name", creative.name, {15, 30, 420, 52}, "bold", 40, ink, TextAlign::Left)->wrap = false;
    label(content, "Line", creative.shortLine, {15, -18, 420, 48}, "regular", 32, inkSoft, TextAlign::Left)->wrap = false;
    label(content, "Ad", "Ad", {277, 8, 70, 50}, "bold", 32, ink);
    v.content = content;
    return v;
}

DebuggerView buildDebuggerView(Scene& scene, std::function<void()> onClose) {
    DebuggerView v;
    Ui ui(scene);
    Node root = ui.canvas("AdDebugger", LocalAdNetwork::debuggerSortOrder);
    v.root = root;
    root.image("Backdrop").stretch().color(inkDim);
    // Panel-local positions follow panel.svg (900 x 1200, title centre (450, 90), content area
    // x 60..840, y 230..1120).
    Node panel = root.image("Panel", sprite("panel", 900, 1200)).raycast(false);
    label(panel, "Title", "Ad debugger", {0, 510, 560, 100}, "bold", 64, white);
    closeButton(panel, 380, 470, std::move(onClose));
    Node rows = panel.child("Rows").size(780, 890).at(0, -75);
    v.rows = rows;
    return v;
}

size_t setDebuggerRows(Scene& scene, Object& rows, size_t shownRows, const std::vector<DebuggerLine>& lines) {
    constexpr float rowHeight = 92;
    constexpr size_t fits = 9; // rows in the panel's content area
    std::vector<DebuggerLine> shown(lines.begin(),
                                    lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), fits)));
    if (lines.size() > fits) {
        shown.back() = {"and " + std::to_string(lines.size() - fits + 1) + " more", "", adColors::idle()};
    }
    if (shown.size() != shownRows) {
        for (Object* row : rows.children())
            row->destroy();
        Node parent = Ui(scene).wrap(&rows);
        for (size_t i = 0; i < shown.size(); ++i) {
            Node row = parent.child("Row" + std::to_string(i)).size(780, rowHeight - 8);
            row.at(0, 445 - rowHeight / 2 - static_cast<float>(i) * rowHeight);
            label(row, "Label", "", {-105, 0, 570, rowHeight - 8}, "regular", 32, ink, TextAlign::Left);
            label(row, "State", "", {290, 0, 200, rowHeight - 8}, "bold", 36, ink, TextAlign::Right);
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
