// Rich-text markup: nesting, every tag kind, and the malformed forms that must stay literal.
#include <gtest/gtest.h>

#include "engine/text/rich_text.hpp"
#include "engine/text/utf8.hpp"

namespace engine::text {
namespace {

// Parses markup with ParseRichText and flattens the resulting runs into one string, so a whole
// result is compared in a single equality check. The table covers run text and styles that way.
// The separate tests add what the flattened form leaves out, the character extents of links, and
// feed in broken UTF-8. Parsing and flattening share the same base style, so a run prints a size
// only when markup changed it.
const TextStyle kBase{};

// Runs as "text{attributes}" with only the attributes that differ from the base style.
std::string Describe(const RichText& t) {
    std::string out;
    for (auto& r : t.runs) {
        if (!out.empty()) out += "|";
        out += r.text;
        std::string attrs;
        // Attributes join in the fixed order c, s, b, i, l, whatever the nesting, so expected
        // strings must use it too: bold opened inside italic still reads {b,i}.
        auto add = [&](const std::string& a) { attrs += (attrs.empty() ? "" : ",") + a; };
        // Tests the tag flag rather than the colour, so a tag that repeats the base colour would
        // still show.
        if (r.style.colorTagged) add("c=" + r.style.color.ToHex());
        if (r.style.size != kBase.size) add("s=" + std::to_string(int(r.style.size)));
        if (r.style.bold) add("b");
        if (r.style.italic) add("i");
        // A negative link means none; otherwise it is an index into the links of the same
        // RichText.
        if (r.link >= 0) add("l=" + t.links[size_t(r.link)].id);
        if (!attrs.empty()) out += "{" + attrs + "}";
    }
    return out;
}

struct ParseCase {
    // Becomes the suffix of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* markup;
    const char* runs;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesTheseRuns) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(Describe(ParseRichText(c.markup, kBase)), c.runs) << c.markup;
}

// Expected runs show where styles split the text. In crossed_closings, </b> ends bold although
// italic opened later, so "c" keeps only {i}. Rejected markup stays in the surrounding run: "1 <2"
// is one bold run, not two.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", "plain text", "plain text"},
        ParseCase{"bold_then_plain", "<b>bold</b> x", "bold{b}| x"},
        ParseCase{"number_in_a_sentence", "Toca <color=#4D86D7><size=40>3</size></color> flores",
                  "Toca |3{c=#4D86D7FF,s=40}| flores"},
        ParseCase{"nested_styles", "<i>a<b>b</b>c</i>", "a{i}|b{b,i}|c{i}"},
        ParseCase{"inner_colour_wins_then_outer_returns", "<color=red>a<color=#00FF0080>b</color>c</color>",
                  "a{c=#FF0000FF}|b{c=#00FF0080}|c{c=#FF0000FF}"},
        ParseCase{"crossed_closings_end_their_own_kind", "<b>a<i>b</b>c</i>", "a{b}|b{b,i}|c{i}"},
        ParseCase{"named_colours_any_case", "<COLOR=Orange>o</color><color=purple>p</color><color=\"blue\">q",
                  "o{c=#FF8000FF}|p{c=#A020F0FF}|q{c=#0000FFFF}"},
        ParseCase{"unclosed_tags_run_to_the_end", "<size=20><b>x", "x{s=20,b}"},
        ParseCase{"line_breaks", "a<br>b<BR/>c", "a\nb\nc"},
        ParseCase{"quoted_link", "see <link=\"https://a.b/c?d=1\">here</link>.", "see |here{l=https://a.b/c?d=1}|."},
        ParseCase{"bare_link", "<link=id7>go</link>", "go{l=id7}"},
        ParseCase{"bad_hex_is_text", "<color=#12>x</color>", "<color=#12>x</color>"},
        ParseCase{"unknown_colour_is_text", "<color=teal>x", "<color=teal>x"},
        ParseCase{"unknown_tag_is_text", "<u>x</u>", "<u>x</u>"},
        ParseCase{"closing_without_opening_is_text", "x</b></link></size>", "x</b></link></size>"},
        ParseCase{"bad_sizes_are_text", "<size=abc>a<size=-3>b<size=>c<size=5000>d",
                  "<size=abc>a<size=-3>b<size=>c<size=5000>d"},
        ParseCase{"unterminated_quote_is_text", "<link=\"id>x", "<link=\"id>x"},
        ParseCase{"space_around_equals_is_text", "<color = red>x", "<color = red>x"},
        ParseCase{"less_than_signs", "a < b <b", "a < b <b"},
        ParseCase{"stray_less_than_before_a_tag", "<<b>x", "<|x{b}"},
        ParseCase{"empty_tag", "<>x", "<>x"},
        ParseCase{"malformed_inside_a_style_keeps_the_style", "<b>1 <2</b>", "1 <2{b}"},
        ParseCase{"accents_and_inverted_marks", "¿Cuántas <b>flores</b> hay?", "¿Cuántas |flores{b}| hay?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, LinkSpansCountCharactersNotBytesNorTags) {
    // The consent statement's shape: a coloured link at the end, after accented text.
    RichText t = ParseRichText("Política <b>ñ</b><br><link=\"p\"><color=blue>Uso de datos.</color></link>", kBase);
    // Stops here on a wrong count, since the next checks index the list.
    ASSERT_EQ(t.links.size(), 1u);
    // "Política " (9) + "ñ" (1) + "\n" (1) = 11 characters before the link.
    EXPECT_EQ(t.links[0].firstCharacter, 11);
    EXPECT_EQ(t.links[0].characterCount, 13);
    EXPECT_EQ(t.characterCount, 24);
    EXPECT_EQ(Utf8Length(t.PlainText()), 24u);
}

TEST(RichText, NestedAndUnclosedLinksKeepTheirExtents) {
    // The single </link> closes the inner link, so "z" falls back to the outer one, whose extent
    // is 1 + 2 + 1 = 4 characters.
    RichText t = ParseRichText("<link=a>x<link=b>yy</link>z", kBase);
    ASSERT_EQ(t.links.size(), 2u);
    EXPECT_EQ(t.links[0].firstCharacter, 0);
    EXPECT_EQ(t.links[0].characterCount, 4);  // unclosed: to the end
    EXPECT_EQ(t.links[1].firstCharacter, 1);
    EXPECT_EQ(t.links[1].characterCount, 2);
    EXPECT_EQ(Describe(t), "x{l=a}|yy{l=b}|z{l=a}");
}

TEST(RichText, BrokenUtf8NeverStopsTheParser) {
    // A lead byte without its continuation, then a lone continuation byte, around a tag: each
    // is a U+FFFD of its own, as the layout shows it.
    RichText t = ParseRichText("a\xC3<b>\x80z</b>", kBase);
    EXPECT_EQ(t.characterCount, 4);
    // EF BF BD is U+FFFD in UTF-8: the run text already holds the replacement, not the broken
    // byte.
    EXPECT_EQ(Describe(t), "a\xEF\xBF\xBD|\xEF\xBF\xBDz{b}");
}

}  // namespace
}  // namespace engine::text
