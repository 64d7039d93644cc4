/*
 * Holds the text of an entry field, keeps the visible text and placeholder in step with it and
 * reports edits. A click asks Input for the focus; Input then delivers text and keys, and its
 * clearFocus() leads to onFocusLost(), which runs the end-edit handlers.
 */
#include "platform/input_field.h"

#include "platform/engine.h"
#include "platform/utf8.h"

namespace pp {

namespace {
// Appends whole code points of add to text while the limit allows; control characters are skipped.
void appendLimited(std::string& text, std::string_view add, int limit) {
    size_t count = InputField::codePoints(text);
    for (size_t i = 0; i < add.size();) {
        size_t n = utf8SequenceLength(add, i);
        if (n == 0) { ++i; continue; }
        bool control = n == 1 && (static_cast<unsigned char>(add[i]) < 0x20 || add[i] == 0x7F);
        if (!control) {
            // With a limit of 5 and "abc" present, adding "xyz" gives "abcxy".
            if (limit > 0 && count >= static_cast<size_t>(limit)) break;
            text.append(add.substr(i, n));
            ++count;
        }
        i += n;
    }
}
} // namespace

size_t InputField::codePoints(std::string_view s) {
    return utf8CodePoints(s);
}

void InputField::setText(std::string_view text) {
    text_.clear();
    appendLimited(text_, text, characterLimit);
    refresh();
}

void InputField::onPointerClick(PointerEvent&) {
    if (!interactable) return;
    focused_ = true;
    engine().input().focus(*this);
}

void InputField::onTextInput(std::string_view utf8) {
    if (!focused_) return;
    size_t before = text_.size();
    appendLimited(text_, utf8, characterLimit);
    if (text_.size() != before) changed();
}

void InputField::onKey(Key key) {
    if (!focused_) return;
    if (key == Key::Backspace) {
        if (text_.empty()) return;
        // Steps back over continuation bytes to remove a whole code point: for C3 A9, A9 is a
        // continuation byte, so the cut is at C3 and both go.
        size_t i = text_.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
        text_.erase(i);
        changed();
    } else {
        engine().input().clearFocus(); // Enter and Escape both end the edit
    }
}

void InputField::onFocusLost() {
    if (!focused_) return;
    focused_ = false;
    // The list is copied so that a handler may register another without upsetting the loop.
    auto run = endEdit_;
    for (auto& fn : run) fn(text_);
}

void InputField::onDisable() {
    if (focused_ && engine().input().focused() == this) engine().input().clearFocus();
}

void InputField::changed() {
    refresh();
    auto run = changed_;
    for (auto& fn : run) fn(text_);
}

void InputField::refresh() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->setShown(text_.empty());
}

} // namespace pp
