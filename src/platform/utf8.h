#pragma once
// UTF-8 text by code point: the one place that knows what a whole, valid sequence is, for the
// input field's editing and for anything that walks text a character at a time (a typing display).
//
//   for (std::string_view cp : Utf8CodePoints(name)) type(cp); // invalid bytes are skipped
#include <cstddef>
#include <string_view>

namespace pp {

// Length of the valid UTF-8 sequence that starts at s[i], or 0 when none does (a stray
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut-off sequence).
size_t utf8SequenceLength(std::string_view s, size_t i);

// Number of code points in s; each invalid byte counts as one.
size_t utf8CodePoints(std::string_view s);

// The longest start of s of at most n code points (an invalid byte counting as one); a sequence
// is never split.
std::string_view utf8Prefix(std::string_view s, size_t n);

// The value of the valid sequence cp (as utf8SequenceLength measured it).
char32_t utf8Decode(std::string_view cp);

// The valid code points of a text, each as its own bytes; invalid bytes are skipped.
class Utf8CodePoints {
public:
    explicit Utf8CodePoints(std::string_view text) : text_(text) {}

    class iterator {
    public:
        iterator(std::string_view text, size_t at) : text_(text), at_(at) { settle(); }
        std::string_view operator*() const { return text_.substr(at_, length_); }
        iterator& operator++() {
            at_ += length_;
            settle();
            return *this;
        }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        void settle() {
            while (at_ < text_.size() && (length_ = utf8SequenceLength(text_, at_)) == 0)
                ++at_;
            if (at_ >= text_.size()) at_ = text_.size(), length_ = 0;
        }
        std::string_view text_;
        size_t at_;
        size_t length_ = 0;
    };

    iterator begin() const { return {text_, 0}; }
    iterator end() const { return {text_, text_.size()}; }

private:
    std::string_view text_;
};

} // namespace pp
