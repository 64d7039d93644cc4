/*
 * Builds a popup of three pages, where the switcher decides which page is seen and the form holds
 * what the player picks. The picture and the flag on the main page open the other two pages; a tap
 * on a choice there is reported to the form, and Pick confirms it before going back. Form and
 * pages depend on each other: the form must have its sprites before the pages are built, and the
 * pages then hand it their images and fields. The popup ends up hidden, and closing it refreshes
 * the given plates.
 */
#include "content/menu/profile_popup.h"

#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/player_pictures.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/audio_source.h"
#include "platform/input_field.h"
#include "shell/enable_profile_popup.h"
#include "shell/profle.h"
#include "shell/sounds.h"

#include <string>

namespace pp::main_menu {

namespace {
// Page indices of the switcher.
enum Page { MainPage = 0, PicturePage = 1, FlagPage = 2 };

void titled(Node page, const char* title) {
    centred(heading(page, "Title", title), 640, 100).at(0, 362);
}

// The page's close button: back to the main page, or, on the main page, out of the popup.
void closeButton(Node page, std::function<void()> close) {
    roundButton(page, "Close", ButtonColour::Pink, "icon_close")
        .scale(0.6f)
        .at(360, 340)
        .onClick([close = std::move(close)] {
            playSfx(Sfx::Click);
            close();
        });
}

// A choice of a picture or flag page: the glow that marks it chosen (the choice's own picture,
// switched off while it is not), the picture itself, and the check mark as its second child.
Image* choice(Node page, std::string name, const char* glow, float glowScale, const Sprite& picture,
              float pictureScale, Vec2 at, Vec2 markAt, std::function<void()> choose) {
    // Touches are off for the glow and the mark but left on for the picture, so it is the picture
    // that meets the finger.
    Node c = page.button(std::move(name), sprite(glow)).scale(glowScale).at(at.x, at.y).raycast(false);
    // A child's scale multiplies its parent's, so the glow's scale is divided out: on the picture
    // page 0.88 / 0.92 is about 0.957, which the glow's 0.92 brings back to 0.88.
    c.image("Picture", picture).scale(pictureScale / glowScale);
    // The mark's scale is corrected in the same way, but its offset is not: it counts in the
    // glow's own units, so 56 at scale 0.92 lands about 51.5 from the centre.
    c.image("Mark", sprite("mark_right"))
        .scale(0.42f / glowScale)
        .at(markAt.x, markAt.y)
        .raycast(false)
        .hidden();
    c.onClick([choose = std::move(choose)] {
        playSfx(Sfx::Click);
        choose();
    });
    auto* image = c.get<Image>();
    // Only the glow's image component is switched off. Hiding the whole object would take the
    // picture and the button away with it.
    image->setEnabled(false);
    return image;
}

void buildMainPage(Node page, ProfilePopup* switcher, Profle* form) {
    titled(page, "Your profile");
    // The avatar and the flag named here are only starting pictures; the form gets both images at
    // the end of this function.
    Node pic = pressable(page, "Picture", "avatar_0").scale(1.35f).at(-160, 150);
    pic.onClick([switcher] {
        playSfx(Sfx::Click);
        switcher->EnablePopup(PicturePage);
    });
    Node flag = pressable(page, "Flag", "flag_0").scale(1.9f).at(170, 150);
    flag.onClick([switcher] {
        playSfx(Sfx::Click);
        switcher->EnablePopup(FlagPage);
    });
    // The hints use the same x as the picture and the flag above them, so move each pair together.
    for (auto [name, x] : {std::pair{"PictureHint", -160.0f}, std::pair{"FlagHint", 170.0f}}) {
        centred(body(page, name, "Tap to change"), 300, 50)
            .at(x, 20)
            .fontSize(config::type::caption)
            .color(config::palette::inkSoft);
    }

    // The name as the parlor shows it, typed out key by key.
    Node typed = centred(numbers(page, "TypedName", "User"), 640, 90).at(0, -50).fontSize(64);
    // A long name stays on one line and does not break into a second while it is being typed.
    typed.get<Text>()->wrap = false;
    auto* click = typed.add<AudioSource>();
    click->clip = sound(config::profile::typingClick);
    auto* typer = typed.add<AutoTyper>();
    typer->textBox = typed.get<Text>();

    // The box the name is typed in: its text sits between x 40 and 520 of the 600 x 120 picture.
    Node box = page.image("NameField", sprite("name_field")).scale(0.9f).at(0, -160);
    auto* field = box.add<InputField>();
    // The free stretch from 40 to 520 is 480 wide and centred on 280, which is 20 left of the
    // picture's middle at 300; hence the width and the x of -20.
    Node text = body(box, "Text", "").size(480, 80).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(-20, 2);
    text.align(TextAlign::Left).get<Text>()->wrap = false;
    // The hint has the same size and place as the typed text, so it stands exactly where the name
    // will appear.
    Node hint = body(box, "Placeholder", "Type your name").size(480, 80).anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    hint.at(-20, 2).align(TextAlign::Left).color(config::palette::inkSoft);
    Node focus = box.image("Focus", sprite("name_field_focus")).raycast(false).hidden();
    field->textComponent = text.get<Text>();
    field->placeholder = hint;
    field->focusedLook = focus;
    // The limit is the form's own constant, so the length of a name is set in one place.
    field->characterLimit = Profle::nameLimit;

    wideButton(page, "ProfileOk", ButtonColour::Mint, "OK").scale(0.8f).at(0, -310).onClick([form] {
        playSfx(Sfx::Click);
        form->OkButton();
    });
    closeButton(page, [switcher] { switcher->CloseAllPopup(); });

    // From here on the form works on the page through these four handles, so a control that is
    // rebuilt or replaced has to be handed over again.
    form->NameField = field;
    form->DisplayText = typer;
    form->DisplayPic = pic.get<Image>();
    form->DisplayFlag = flag.get<Image>();
}

void buildPicturePage(Node page, ProfilePopup* switcher, Profle* form) {
    titled(page, "Pick a picture");
    constexpr int columns = 4;
    constexpr float cell = 170;
    // The form's sprite list sets the number of choices. An empty list gives a page with just its
    // title and buttons.
    for (int i = 0; i < static_cast<int>(form->ProfilePicSprites.size()); ++i) {
        // The columns fall at -255, -85, 85 and 255, centred because 1.5 is half of 4 - 1, and the
        // integer division gives the row. Picture 5 is in column 1 of row 1, at (-85, 45).
        Vec2 at{(i % columns - 1.5f) * cell, 215 - (i / columns) * cell};
        // Appended in index order, so ProfileImg[i] is the glow around ProfilePicSprites[i], and
        // ChoosePic gets that same i.
        form->ProfileImg.push_back(choice(page, "Pic" + std::to_string(i), "choice_ring", 0.92f,
                                          form->ProfilePicSprites[static_cast<size_t>(i)], 0.88f, at,
                                          {56, -56}, [form, i] { form->ChoosePic(i); }));
    }
    wideButton(page, "PicOk", ButtonColour::Mint, "Pick").scale(0.8f).at(0, -310).onClick([switcher, form] {
        playSfx(Sfx::Click);
        // Pick is the button that calls PicOk; the close button goes back without it and leaves
        // the tapped choice unconfirmed.
        form->PicOk();
        switcher->Close();
    });
    closeButton(page, [switcher] { switcher->Close(); });
}

void buildFlagPage(Node page, ProfilePopup* switcher, Profle* form) {
    titled(page, "Pick a flag");
    constexpr int columns = 6;
    constexpr float width = 112, height = 150;
    for (int i = 0; i < static_cast<int>(form->ProfileFlagSprites.size()); ++i) {
        // Six columns run from -280 to 280. Flag 13 is in column 1 of row 2, at (-168, -110).
        Vec2 at{(i % columns - 2.5f) * width, 190 - (i / columns) * height};
        form->Flag.push_back(choice(page, "Flag" + std::to_string(i), "choice_tile", 0.8f,
                                    form->ProfileFlagSprites[static_cast<size_t>(i)], 0.84f, at, {40, -34},
                                    [form, i] { form->ChooseFlag(i); }));
    }
    wideButton(page, "FlagOk", ButtonColour::Mint, "Pick").scale(0.8f).at(0, -310).onClick([switcher, form] {
        playSfx(Sfx::Click);
        form->FlagOk();
        switcher->Close();
    });
    closeButton(page, [switcher] { switcher->Close(); });
}
} // namespace

ProfilePopup* buildProfilePopup(Node canvas, std::vector<MainMenu*> plates) {
    Node root = canvas.child("ProfilePopup").stretch();
    root.image("Shade").stretch().color(config::palette::ink).alpha(0.45f); // takes the touches behind
    auto* switcher = root.add<ProfilePopup>();
    Node main = popupPage(root, "Main");
    Node pictures = popupPage(root, "PicturePopup").hidden();
    Node flags = popupPage(root, "FlagPopup").hidden();
    // The form last, so that when the popup is shown the pages (and the typing display) are shown
    // before it reads the profile and starts the typing.
    auto* form = root.child("Form").add<Profle>();
    form->ProfilePicSprites = playerPictures();
    form->ProfileFlagSprites = playerFlags();
    buildMainPage(main, switcher, form);
    buildPicturePage(pictures, switcher, form);
    buildFlagPage(flags, switcher, form);
    pictures.add<EnableProfilePopup>();
    flags.add<EnableProfilePopup>();
    // The order follows the Page enum, because EnablePopup is called with those numbers; with the
    // last two swapped, a tap on the picture would open the flags.
    switcher->PopupProfile = {main, pictures, flags};
    // The callback owns its copy of the list but not the plates themselves, which must live as
    // long as the popup can be closed. An empty list refreshes nothing.
    switcher->onClosed = [plates = std::move(plates)] {
        for (MainMenu* plate : plates)
            plate->Refresh();
    };
    // Hidden once everything is wired, so that the first real showing finds the form and its pages
    // complete.
    root.hidden();
    return switcher;
}

} // namespace pp::main_menu
