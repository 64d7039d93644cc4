#pragma once
// A one-line text entry. A tap gives it the keyboard; typed text is appended (whole UTF-8 code
// points only, up to the character limit); Enter, Escape or a tap elsewhere ends the edit and runs
// the end-edit handlers with the text.
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/text.h"

namespace pp {

class InputField : public Component, public PointerClickHandler, public TextInputTarget {
public:
    bool interactable = true;
    int characterLimit = 0; // in code points; 0 means no limit
    Text* textComponent = nullptr;
    Object* placeholder = nullptr; // shown while the text is empty
    Object* focusedLook = nullptr; // shown while the field has the keyboard

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit, invalid UTF-8 dropped) without running the handlers.
    void setText(std::string_view text);
    bool isFocused() const { return focused_; }

    void onEndEdit(std::function<void(const std::string&)> fn) { endEdit_.push_back(std::move(fn)); }
    void onValueChanged(std::function<void(const std::string&)> fn) { changed_.push_back(std::move(fn)); }

    void onPointerClick(PointerEvent&) override;
    void onTextInput(std::string_view utf8) override;
    void onKey(Key key) override;
    void onFocusLost() override;

protected:
    void awake() override { refresh(); }
    void onDisable() override;

private:
    void refresh();
    void changed();
    std::string text_;
    bool focused_ = false;
    std::vector<std::function<void(const std::string&)>> endEdit_, changed_;
};

} // namespace pp
