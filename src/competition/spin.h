#pragma once
// The rival draw of the main menu (panel 3). The player's picture, flag and name stand on the
// left. 1.5 s after the panel shows, a rival is drawn (picture 0-10, flag 0-17, name 0-13 of
// Random_Names), saved at once, and the strips spin: the picture and flag strips play "Spin" while
// the name runs through all 26 names, settling on the drawn one at 4.1 s; at 5.5 s the case
// choice (panel 2) opens. Every showing draws anew.
#include "platform/component.h"
#include "platform/image.h"
#include "platform/text.h"

#include <string>
#include <vector>

namespace pp {

class Spin : public Component {
public:
    static constexpr int drawnPictures = 11, drawnFlags = 18, drawnNames = 14;

    Image* PlayerImg = nullptr;
    Image* PlayerFlag = nullptr;
    Text* PlayerName = nullptr;
    Object* PicAnim = nullptr;  // the rival's picture strip, "Spin"
    Object* FlagAnim = nullptr; // the rival's flag strip, "Spin"
    Image* Flag = nullptr;
    Image* Pic = nullptr;
    Text* Name = nullptr;
    std::vector<Sprite> PicSprites;  // by picture index
    std::vector<Sprite> FlagSprites; // by flag index
    // Shown in this order during the spin; only the first drawnNames can be drawn.
    std::vector<std::string> Random_Names{"Jeter", "Wills", "Kabir", "Nasim", "Kyomi", "Azeez", "Rohan",
                                          "Machi", "Imara", "Laura", "Adila", "Nahal", "Murat", "Elena",
                                          "Queen", "Verne", "Athol", "Kabir", "Nasim", "Kyomi", "Nahal",
                                          "Murat", "Elena", "Jeter", "Wills", "Kabir"};
    int RandomPlayer = 0;
    int RandomFlag = 0;
    int RandomName = 0;

    // Draws and saves the rival, and shows its picture and flag.
    void Random_Player_Select();
    // The picture and flag spin (then the case choice) and the names run, side by side.
    void RandomSpin();

protected:
    void onEnable() override;

private:
    Routine WaitSpin();
    Routine PlayerSpin();
    Routine PlayTextAnim();
};

} // namespace pp
