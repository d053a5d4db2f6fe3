#include "engine/text/rich_text.hpp"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/text/utf8.hpp"

namespace engine::text {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// For tags of the form name=value: the value when `content` starts with name= (any case),
// with one pair of surrounding double quotes removed.
std::optional<std::string_view> TagValue(std::string_view content, std::string_view name) {
    if (content.size() <= name.size() || content[name.size()] != '=') return std::nullopt;
    if (!EqualsNoCase(content.substr(0, name.size()), name)) return std::nullopt;
    std::string_view v = content.substr(name.size() + 1);
    if (!v.empty() && v.front() == '"') {
        if (v.size() < 2 || v.back() != '"') return std::nullopt;
        v = v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<float> ParseSize(std::string_view v) {
    float f = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    // A label at thousands of units is a typo, and would ask the rasteriser for huge glyphs.
    if (!(f > 0 && f <= 1000)) return std::nullopt;
    return f;
}

class Parser {
public:
    explicit Parser(const TextStyle& base) : base_(base) {}

    RichText Run(std::string_view s) {
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] != '<') {
                size_t next = s.find('<', i);
                if (next == std::string_view::npos) next = s.size();
                Append(s.substr(i, next - i));
                i = next;
                continue;
            }
            // A tag runs to the next '>', unless another '<' comes first: then this '<' is text.
            size_t close = s.find_first_of("<>", i + 1);
            if (close == std::string_view::npos || s[close] == '<') {
                Append("<");
                ++i;
                continue;
            }
            std::string_view whole = s.substr(i, close - i + 1);
            if (!ApplyTag(s.substr(i + 1, close - i - 1))) Append(whole);
            i = close + 1;
        }
        for (int open : linkStack_) CloseLink(open);
        out_.characterCount = chars_;
        return std::move(out_);
    }

private:
    TextStyle Current() const {
        TextStyle st = base_;
        if (!colors_.empty()) st.color = colors_.back(), st.colorTagged = true;
        if (!sizes_.empty()) st.size = sizes_.back();
        st.bold = base_.bold || bold_ > 0;
        st.italic = base_.italic || italic_ > 0;
        return st;
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        TextStyle st = Current();
        int link = linkStack_.empty() ? -1 : linkStack_.back();
        if (out_.runs.empty() || !(out_.runs.back().style == st) || out_.runs.back().link != link)
            out_.runs.push_back(TextRun{{}, st, link});
        out_.runs.back().text.append(text);
        chars_ += int(Utf8Length(text));
    }

    void CloseLink(int index) { out_.links[index].characterCount = chars_ - out_.links[index].firstCharacter; }

    // Applies the tag whose content (between < and >) is given; false when it is not a tag we
    // read, so the caller shows it as text.
    bool ApplyTag(std::string_view c) {
        if (EqualsNoCase(c, "b")) return ++bold_, true;
        if (EqualsNoCase(c, "i")) return ++italic_, true;
        if (EqualsNoCase(c, "/b")) return bold_ > 0 && (--bold_, true);
        if (EqualsNoCase(c, "/i")) return italic_ > 0 && (--italic_, true);
        if (EqualsNoCase(c, "br") || EqualsNoCase(c, "br/")) return Append("\n"), true;
        if (EqualsNoCase(c, "/color")) return Pop(colors_);
        if (EqualsNoCase(c, "/size")) return Pop(sizes_);
        if (EqualsNoCase(c, "/link")) {
            if (linkStack_.empty()) return false;
            CloseLink(linkStack_.back());
            linkStack_.pop_back();
            return true;
        }
        if (auto v = TagValue(c, "color")) {
            Color col;
            if (!ParseColorValue(*v, col)) return false;
            colors_.push_back(col);
            return true;
        }
        if (auto v = TagValue(c, "size")) {
            auto size = ParseSize(*v);
            if (!size) return false;
            sizes_.push_back(*size);
            return true;
        }
        if (auto v = TagValue(c, "link")) {
            linkStack_.push_back(int(out_.links.size()));
            out_.links.push_back(LinkSpan{std::string(*v), chars_, 0});
            return true;
        }
        return false;
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    TextStyle base_;
    RichText out_;
    int chars_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<int> linkStack_;
    int bold_ = 0, italic_ = 0;
};

}  // namespace

std::string RichText::PlainText() const {
    std::string s;
    for (auto& r : runs) s += r.text;
    return s;
}

RichText ParseRichText(std::string_view markup, const TextStyle& base) {
    // Bytes that are not UTF-8 become U+FFFD first: left as they are, a tag between them would
    // count them as separate characters while the runs' text, joined, decodes them as one, and
    // the character count and link spans would no longer match the laid-out text.
    const std::string clean = SanitizeUtf8(markup);
    return Parser(base).Run(clean);
}

RichText PlainRichText(std::string_view text, const TextStyle& base) {
    RichText out;
    if (!text.empty()) out.runs.push_back(TextRun{std::string(text), base, -1});
    out.characterCount = int(Utf8Length(text));
    return out;
}

bool ParseColorValue(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') return Color::FromHex(value, out);
    static const struct {
        std::string_view name;
        Color color;
    } kNamed[] = {
        {"red", {1, 0, 0}},
        {"green", {0, 1, 0}},
        {"blue", {0, 0, 1}},
        {"white", {1, 1, 1}},
        {"black", {0, 0, 0}},
        {"yellow", {1, 1, 0}},
        {"orange", {1, 128 / 255.0f, 0}},
        {"purple", {160 / 255.0f, 32 / 255.0f, 240 / 255.0f}},
        {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}},
        {"cyan", {0, 1, 1}},
        {"magenta", {1, 0, 1}},
    };
    for (auto& n : kNamed)
        if (EqualsNoCase(value, n.name)) {
            out = n.color;
            return true;
        }
    return false;
}

}  // namespace engine::text
