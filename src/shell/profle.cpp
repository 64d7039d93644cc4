/*
 * Edits the player's name, picture and flag as a draft held in Name, PicIndex and FlagIndex.
 * onEnable fills the draft from the saved keys, choosing a sprite changes just the index and the
 * highlight, and each confirm method writes its own part. OkButton saves the name but neither
 * index, so a picture or flag that was chosen and not confirmed stays unsaved.
 */
#include "shell/profle.h"

#include "platform/entry.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/utf8.h"
#include "shell/profile_popup.h"
#include "shell/saved_keys.h"

namespace pp {

namespace {
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The space separators of Unicode: what a player may type or paste as a space.
bool isSpace(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

void show(Image* image, const std::vector<Sprite>& sprites, int i) {
    if (!image) return;
    const Sprite* s = entry(sprites, i, "no profile picture has index");
    if (!s) return;
    image->sprite = *s;
    image->setNativeSize();
}

// The highlight image and its second child are switched separately, so both must change together;
// a choice with fewer than two children has just the highlight.
void mark(Image* choice, bool on) {
    if (!choice) return;
    choice->setEnabled(on);
    const auto& children = choice->object().children();
    if (children.size() > 1) children[1]->setShown(on);
}
} // namespace

std::string Profle::CleanName(std::string_view typed) {
    std::vector<std::string_view> kept;
    // Controls go first so that spaces hidden behind them reach the edge: in " \t Ann" the tab is
    // dropped and both spaces are then trimmed. The kept views point into typed, so the result is
    // built as a copy.
    for (std::string_view cp : Utf8CodePoints(typed))
        if (!isControl(utf8Decode(cp))) kept.push_back(cp);
    auto spaceAt = [&](size_t i) { return isSpace(utf8Decode(kept[i])); };
    size_t first = 0, last = kept.size();
    while (first < last && spaceAt(first))
        ++first;
    // The cut comes between the two trims, so leading spaces don't use up the limit and a cut
    // right after a word leaves no trailing space: "Hello World again" is cut to 12 code points,
    // then trimmed to "Hello World".
    last = std::min(last, first + nameLimit);
    while (last > first && spaceAt(last - 1))
        --last;
    std::string name;
    for (size_t i = first; i < last; ++i)
        name += kept[i];
    return name;
}

std::optional<int> Profle::voiceOf(int picture) {
    switch (picture) {
    case 0:
    case 1:
    case 6:
    case 7:
    case 8:
    case 11:
        return 0;
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 10:
        return 1;
    default:
        return std::nullopt;
    }
}

void Profle::onEnable() {
    Name = CleanName(SavedKeys::ProfileName.read(prefs()));
    FlagIndex = SavedKeys::Flag.readIndex(prefs(), static_cast<int>(ProfileFlagSprites.size()));
    PicIndex = SavedKeys::Picture.readIndex(prefs(), static_cast<int>(ProfilePicSprites.size()));
    if (NameField) NameField->setText(Name);
    if (DisplayText) {
        DisplayText->text = Name;
        DisplayText->AutoType(Name);
    }
    show(DisplayPic, ProfilePicSprites, PicIndex);
    show(DisplayFlag, ProfileFlagSprites, FlagIndex);
}

void Profle::DisableOption(std::string_view Status) {
    for (Image* choice : Status == "Flag" ? Flag : ProfileImg)
        mark(choice, false);
}

void Profle::choose(const std::vector<Sprite>& sprites, std::vector<Image*>& choices, int i, int& selected,
                    std::string_view status) {
    // Checked before any highlight is cleared, so a refused index leaves the old choice marked and
    // selected.
    if (!entry(sprites, i, status == "Flag" ? "no profile flag has index" : "no profile picture has index"))
        return;
    DisableOption(status);
    // The button list may be shorter than the sprite list; the index is then still selected, with
    // nothing highlighted.
    if (i < static_cast<int>(choices.size())) mark(choices[static_cast<size_t>(i)], true);
    selected = i;
}

void Profle::ChoosePic(int i) {
    choose(ProfilePicSprites, ProfileImg, i, PicIndex, "Picture");
}

void Profle::ChooseFlag(int i) {
    choose(ProfileFlagSprites, Flag, i, FlagIndex, "Flag");
}

void Profle::PicOk() {
    // The index is -1 until onEnable has run; after that it is at least 0, since readIndex never
    // returns a negative number.
    if (PicIndex == -1) return;
    show(DisplayPic, ProfilePicSprites, PicIndex);
    SavedKeys::Picture.write(prefs(), PicIndex);
    if (auto voice = voiceOf(PicIndex)) SavedKeys::userGender.write(prefs(), *voice);
}

void Profle::FlagOk() {
    if (FlagIndex == -1) return;
    SavedKeys::Flag.write(prefs(), FlagIndex);
    show(DisplayFlag, ProfileFlagSprites, FlagIndex);
}

void Profle::OkButton() {
    Name = CleanName(NameField ? NameField->text() : Name);
    // A refusal saves nothing and leaves the popup open, with the field's text untouched, though
    // Name already holds the cleaned text.
    if (!Accepted(Name) || FlagIndex == -1 || PicIndex == -1) return;
    SavedKeys::Val.write(prefs(), 1);
    if (NameField) NameField->setText(Name);
    if (DisplayText) {
        DisplayText->text = Name;
        DisplayText->AutoType(Name);
    }
    SavedKeys::ProfileName.write(prefs(), Name);
    if (ProfilePopup::Instance) ProfilePopup::Instance->CloseAllPopup();
}

} // namespace pp
