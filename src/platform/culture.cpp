/*
 * Writes a moment as date-and-time text and reads such text back, with two flags choosing between
 * the padded 24-hour pattern and the short 12-hour one. Formatting and parsing walk the same
 * fields in the same order, so a change to one needs the same change in the other for text to
 * survive the round trip. Parsing pulls its fields through a small reader whose failure is sticky,
 * which lets the result be tested once at the end.
 */
#include "platform/culture.h"

#include "platform/log.h"

#include <cstdlib>

namespace pp {

namespace {
// Works on ASCII alone, so the result does not depend on the C locale.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

void appendNumber(std::string& out, int value, int minDigits) {
    std::string digits = std::to_string(value);
    // Pads but never cuts: 7 with two digits gives "07", 123 stays "123". The test also keeps the
    // unsigned subtraction from wrapping.
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// Reads the text left to right; every read fails once one has failed.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // A number of minDigits to maxDigits ASCII digits (as many as there are, up to maxDigits).
    int number(int minDigits, int maxDigits) {
        int value = 0, count = 0;
        // The cap ends a field even when more digits follow: with at most two, "123/" reads 12,
        // and the left-over 3 then fails the '/' literal.
        while (ok_ && count < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++count;
        }
        if (count < minDigits) ok_ = false;
        return value;
    }
    void literal(char c) {
        if (ok_ && pos_ < text_.size() && text_[pos_] == c)
            ++pos_;
        else
            ok_ = false;
    }
    bool word(std::string_view w) { // takes w (in either case) when it comes next
        // A miss leaves ok_ alone, unlike literal, so the caller can try another word. Near the
        // end substr comes out shorter, and the size test rejects it.
        if (!ok_ || !equalsIgnoringCase(text_.substr(pos_, w.size()), w)) return false;
        pos_ += w.size();
        return true;
    }
    void fail() { ok_ = false; }
    bool finished() const { return ok_ && pos_ == text_.size(); }

private:
    std::string_view text_;
    size_t pos_ = 0;
    bool ok_ = true;
};
} // namespace

Culture Culture::invariant() {
    return Culture{};
}

Culture Culture::englishUS() {
    Culture c;
    c.name_ = "en-US";
    c.twelveHour_ = true;
    c.shortDateFields_ = true;
    return c;
}

Culture Culture::named(std::string_view name) {
    // The locale form "en_US.UTF-8@euro" names the same culture as "en-US".
    std::string_view base = name.substr(0, name.find_first_of(".@"));
    std::string normal(base);
    for (char& c : normal)
        if (c == '_') c = '-';
    if (normal.empty() || equalsIgnoringCase(normal, "C") || equalsIgnoringCase(normal, "POSIX"))
        return invariant();
    if (equalsIgnoringCase(normal, "en-US")) return englishUS();
    Log::warning("unknown culture \"" + std::string(name) + "\"; dates use the invariant culture");
    return invariant();
}

Culture Culture::device() {
    // An empty variable counts as unset. The first non-empty one decides, even if its name proves
    // unknown.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return named(value);
    }
    return invariant();
}

std::string Culture::format(Moment moment) const {
    const CivilTime t = toCivil(moment);
    const int dateDigits = shortDateFields_ ? 1 : 2;
    std::string out;
    appendNumber(out, t.month, dateDigits);
    out += '/';
    appendNumber(out, t.day, dateDigits);
    out += '/';
    appendNumber(out, t.year, 4);
    out += ' ';
    // Hours 0 and 12 both show as 12, told apart by the designator; 19 shows as 7.
    if (twelveHour_)
        appendNumber(out, t.hour % 12 == 0 ? 12 : t.hour % 12, 1);
    else
        appendNumber(out, t.hour, 2);
    out += ':';
    appendNumber(out, t.minute, 2);
    out += ':';
    appendNumber(out, t.second, 2);
    if (twelveHour_) out += t.hour < 12 ? " AM" : " PM";
    return out;
}

std::optional<Moment> Culture::parse(std::string_view text) const {
    Reader in(text);
    const int dateDigits = shortDateFields_ ? 1 : 2;
    CivilTime t;
    t.month = in.number(dateDigits, 2);
    in.literal('/');
    t.day = in.number(dateDigits, 2);
    in.literal('/');
    t.year = in.number(4, 4);
    in.literal(' ');
    t.hour = in.number(twelveHour_ ? 1 : 2, 2);
    in.literal(':');
    t.minute = in.number(2, 2);
    in.literal(':');
    t.second = in.number(2, 2);
    if (twelveHour_) {
        in.literal(' ');
        const bool am = in.word("AM");
        const bool pm = !am && in.word("PM");
        if ((!am && !pm) || t.hour < 1 || t.hour > 12) in.fail();
        // The remainder turns 12 into 0 first, so 12 AM gives 0, 12 PM gives 12 and 7 PM gives 19.
        t.hour = t.hour % 12 + (pm ? 12 : 0);
    }
    // Also rejects left-over text. The month, day, minute and second have had only their digit
    // counts checked, so fromCivil gets them as read.
    if (!in.finished()) return std::nullopt;
    return fromCivil(t);
}

} // namespace pp
