/*
 * Splits marked-up label text into styled runs. One scanner finds each bracketed piece, has it
 * read as a tag and applied to the open styles, and hands the text between tags to a callback.
 * Parse collects these pieces as merged runs and Strip just joins them, so both agree on what
 * counts as a tag. A piece refused at either stage stays in the text as written.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {
namespace {

struct NamedColor {
    const char* name;
    unsigned rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which bytes from 0x80 up become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Removes one pair of equal quotes; a lone or mismatched quote stays and makes the value fail to
// parse later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<int> ParseSize(std::string_view v) {
    v = Unquote(v);
    // Four digits at most keep the number within 9999, so the sum below cannot overflow. "024"
    // gives 24.
    if (v.empty() || v.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n <= 0) return std::nullopt;
    return n;
}

enum class TagKind { Color, Bold, Italic, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    int size = 0;
};

// Reads the tag whose '<' is at the start of `s`; nullopt when it is not one we know.
std::optional<Tag> ReadTag(std::string_view body) {
    // `body` is what stands between the brackets, matched exactly and by case: "/b" closes bold,
    // while "B" or "b " is no tag.
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "color")
            tag.kind = TagKind::Color;
        else if (body == "b")
            tag.kind = TagKind::Bold;
        else if (body == "i")
            tag.kind = TagKind::Italic;
        else if (body == "size")
            tag.kind = TagKind::Size;
        else
            return std::nullopt;
        return tag;
    }
    if (body == "b") {
        tag.kind = TagKind::Bold;
        return tag;
    }
    if (body == "i") {
        tag.kind = TagKind::Italic;
        return tag;
    }
    const auto eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = body.substr(eq + 1);
    if (name == "color") {
        const auto c = RichText::ParseColor(value);
        if (!c) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *c;
        return tag;
    }
    if (name == "size") {
        const auto n = ParseSize(value);
        if (!n) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = *n;
        return tag;
    }
    return std::nullopt;
}

// The styles open at one point of the scan. Colours and sizes are stacks, so closing one brings
// back the one around it; bold and italic are depth counters. Each kind is tracked apart, so bold
// may close before an italic opened inside it.
struct Style {
    TextRun base;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;

    // The innermost colour and size win, while bold and italic only add to the base and cannot
    // switch it off. The text is left empty, so text held in `base` does not reach a run.
    TextRun Current() const {
        TextRun r;
        r.color = colors.empty() ? base.color : colors.back();
        r.size = sizes.empty() ? base.size : sizes.back();
        r.bold = base.bold || bold > 0;
        r.italic = base.italic || italic > 0;
        return r;
    }

    // false when the tag closes nothing that is open
    bool Apply(const Tag& tag) {
        switch (tag.kind) {
            case TagKind::Color:
                if (!tag.closing) {
                    colors.push_back(tag.color);
                } else if (colors.empty()) {
                    return false;
                } else {
                    colors.pop_back();
                }
                return true;
            case TagKind::Size:
                if (!tag.closing) {
                    sizes.push_back(tag.size);
                } else if (sizes.empty()) {
                    return false;
                } else {
                    sizes.pop_back();
                }
                return true;
            case TagKind::Bold:
                if (!tag.closing)
                    ++bold;
                else if (bold == 0)
                    return false;
                else
                    --bold;
                return true;
            case TagKind::Italic:
                if (!tag.closing)
                    ++italic;
                else if (italic == 0)
                    return false;
                else
                    --italic;
                return true;
        }
        return false;
    }
};

void Append(std::vector<TextRun>& runs, const TextRun& style, std::string_view text) {
    // Dropping empty pieces before the merge lets the text on both sides of an empty bold pair
    // join into one run.
    if (text.empty()) return;
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.color == style.color && last.bold == style.bold && last.italic == style.italic &&
            last.size == style.size) {
            last.text.append(text);
            return;
        }
    }
    TextRun run = style;
    run.text = std::string(text);
    runs.push_back(std::move(run));
}

template <typename OnText>
void Walk(std::string_view text, const TextRun& base, OnText onText) {
    Style style{base, {}, {}, 0, 0};
    std::size_t i = 0;
    std::size_t textStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const auto close = text.find('>', i + 1);
        // With no '>' ahead, no later '<' can be a tag either, so the rest is plain text.
        if (close == std::string_view::npos) break;
        const auto tag = ReadTag(text.substr(i + 1, close - i - 1));
        if (!tag) {
            // Stepping one character instead of past the '>' lets a tag begin inside the failed
            // piece: of two '<' in a row, the second may still open one. `textStart` stays put,
            // which keeps the skipped characters in the text.
            ++i;
            continue;
        }
        // Applied to a copy, since the text before the tag must still go out in the old style.
        Style next = style;
        if (!next.Apply(*tag)) {
            ++i;
            continue;
        }
        onText(style.Current(), text.substr(textStart, i - textStart));
        style = std::move(next);
        i = close + 1;
        textStart = i;
    }
    onText(style.Current(), text.substr(textStart));
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Checking all digits first keeps HexDigit's -1 out of the arithmetic below.
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        // Two digits form a byte: "80" is 8 * 16 + 0 = 128, about half of 255. A single digit
        // times 17 equals that digit written twice: "8" gives 136, as "88" does, and "f" gives the
        // full 255.
        auto pair = [&hex](std::size_t at) { return (HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1])) / 255.f; };
        auto single = [&hex](std::size_t at) { return HexDigit(hex[at]) * 17 / 255.f; };
        switch (hex.size()) {
            case 3:
                return Color{single(0), single(1), single(2), 1.f};
            case 4:
                return Color{single(0), single(1), single(2), single(3)};
            case 6:
                return Color{pair(0), pair(2), pair(4), 1.f};
            case 8:
                return Color{pair(0), pair(2), pair(4), pair(6)};
            default:
                return std::nullopt;
        }
    }
    const std::string name = Lower(value);
    for (const NamedColor& n : kNamedColors) {
        if (name == n.name) {
            // Unpacks red, green and blue from the high byte down: orange, 0xffa500, gives 255,
            // 165 and 0, each over 255.
            return Color{((n.rgb >> 16) & 0xff) / 255.f, ((n.rgb >> 8) & 0xff) / 255.f, (n.rgb & 0xff) / 255.f, 1.f};
        }
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base) {
    std::vector<TextRun> runs;
    Walk(text, base, [&runs](const TextRun& style, std::string_view piece) { Append(runs, style, piece); });
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    Walk(text, TextRun{}, [&out](const TextRun&, std::string_view piece) { out.append(piece); });
    return out;
}

}  // namespace engine
