#pragma once
// The profile form of the profile popup: the player's name, picture and flag. Each time it is
// shown it reads the saved profile and types the name; the picture and flag pages select with
// ChoosePic / ChooseFlag and confirm with PicOk / FlagOk (saved at once), and OkButton confirms
// the name, which marks the first-run setup as done (saved "Val" = 1).
//
// A name is one line of at most 12 code points: control characters are dropped and spaces
// trimmed at both ends (CleanName). An empty name and "Empty" are refused.
// The picture decides the player's voice ("userGender"): 0 female, 1 male (voiceOf).
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/input_field.h"
#include "shell/auto_typer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

class Profle : public Component {
public:
    static inline ClassRef<Profle> Instance;
    static constexpr int nameLimit = 12; // code points

    InputField* NameField = nullptr;
    AutoTyper* DisplayText = nullptr;
    std::vector<Sprite> ProfilePicSprites;  // by saved "Picture"
    std::vector<Sprite> ProfileFlagSprites; // by saved "Flag"
    // The choice buttons' highlight pictures on the picture and flag pages, in the order of the
    // sprite lists; each one's second child is its selection mark.
    std::vector<Image*> ProfileImg;
    std::vector<Image*> Flag;
    Image* DisplayPic = nullptr;
    Image* DisplayFlag = nullptr;
    int FlagIndex = -1; // selected now; -1 is nothing
    int PicIndex = -1;
    std::string Name; // the name being edited

    // Highlights choice i of its page alone and selects it; nothing is saved. An index with no
    // picture is logged and changes nothing.
    void ChoosePic(int i);
    void ChooseFlag(int i);
    // Takes the highlight off every choice: of the flag page for "Flag", else of the picture page.
    void DisableOption(std::string_view Status);
    // Confirm the selected picture (saves "Picture" and the voice) or flag (saves "Flag").
    void PicOk();
    void FlagOk();
    // Confirms the name in the field: refused as empty or "Empty"; else saved with "Val" = 1, typed
    // again and the popup closed.
    void OkButton();

    // The name as the game keeps it: control characters out, spaces (any Unicode space) trimmed
    // at both ends, at most nameLimit code points, invalid UTF-8 dropped.
    static std::string CleanName(std::string_view typed);
    // Whether a cleaned name may be saved.
    static bool Accepted(std::string_view name) { return !name.empty() && name != "Empty"; }
    // "userGender" for a picture: 0 for 0, 1, 6, 7, 8 and 11; 1 for 2, 3, 4, 5, 9 and 10; none
    // (the key is left as it is) for any other.
    static std::optional<int> voiceOf(int picture);

protected:
    void awake() override { setInstance(Instance, this); }
    // The profile shown: the saved name, picture and flag (a saved index outside the lists shows
    // and selects the first entry and is logged; the store keeps it until another is confirmed).
    void onEnable() override;

private:
    void choose(const std::vector<Sprite>& sprites, std::vector<Image*>& choices, int i, int& selected,
                std::string_view status);
};

} // namespace pp
