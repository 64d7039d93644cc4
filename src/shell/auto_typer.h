#pragma once
// The typing display: a text that types itself one character (code point) at a time with a key
// click, the k-th character 0.04 s x k after AutoType is called. A new AutoType ends the typing
// under way and starts again from an empty box, so two never mix.
//
//   typer->AutoType("Mia"); // "M" at 0.04 s, "Mi" at 0.08 s, "Mia" at 0.12 s
#include "platform/component.h"
#include "platform/text.h"

#include <string>
#include <string_view>

namespace pp {

class AutoTyper : public Component {
public:
    static constexpr double secondsPerCharacter = 0.04;

    // Typed into. Its object carries the AudioSource whose clip is the click (muted with the
    // sound effects).
    Text* textBox = nullptr;
    // The text last handed over by the profile form; nothing here reads it.
    std::string text;

    // Empties textBox and types Text into it; the empty text types "Empty". While the display is
    // hidden there is nothing to watch: the text is put there whole, without clicks.
    void AutoType(std::string_view Text);

private:
    // Characters come on a timetable from the call, not one wait after another, so frames that
    // do not divide 0.04 s add no drift; a long frame that passes several lets them in together
    // with one click.
    Routine typing(std::string typed);
    void click();
};

} // namespace pp
