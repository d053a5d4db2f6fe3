// The rich-text markup of labels: a small tag language parsed into styled runs.
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> ... </color>   text colour
//   <size=N> ... </size>                                          font size in canvas units
//   <b> </b>  <i> </i>                                            bold, italic
//   <br>                                                          line break (as does "\n")
//   <link="id"> ... </link>  (or <link=id>)                      a hit-testable link
// Tags nest; a closing tag ends the latest open tag of its kind. A malformed or unknown tag,
// or a closing tag with nothing open, is kept as literal text; tags left open end with the
// text. Tag and colour names are case-insensitive. Text is UTF-8 throughout: bytes that are not
// UTF-8 are read as U+FFFD each, one character apiece, wherever a tag falls.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace engine::text {

struct TextStyle {
    Color color = Color::White();
    bool colorTagged = false;  // the colour comes from a <color> tag, not from the label
    float size = 36;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style. Line breaks are "\n" inside the text.
struct TextRun {
    std::string text;
    TextStyle style;
    int link = -1;  // index into RichText::links, -1 outside links
};

// A link of the text: its id and the characters (code points of the runs' text, line breaks
// included) it spans, nested links included.
struct LinkSpan {
    std::string id;
    int firstCharacter = 0;
    int characterCount = 0;
};

struct RichText {
    std::vector<TextRun> runs;
    std::vector<LinkSpan> links;  // in order of their opening tags
    int characterCount = 0;

    // The visible text without tags (what the characters index).
    std::string PlainText() const;
};

// Parses markup; never fails (what cannot be read as a tag is text).
RichText ParseRichText(std::string_view markup, const TextStyle& base);
// The text as it is, in one style ("\n" still breaks lines).
RichText PlainRichText(std::string_view text, const TextStyle& base);

// "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, orange,
// purple, grey/gray, cyan, magenta); false when it is none of those.
bool ParseColorValue(std::string_view value, Color& out);

}  // namespace engine::text
