// Layout with the real face (Andika), so the numbers are those the game shows: wrapping,
// alignment, line breaks, link hit tests and per-character colours.
#include <gtest/gtest.h>

#include "engine/text/font.hpp"
#include "engine/text/layout.hpp"
#include "engine/render/render_system.hpp"

namespace engine::text {
namespace {

TextStyle Style(float size = 36) {
    TextStyle s;
    s.size = size;
    return s;
}

LayoutSettings Area(float w, float h) {
    LayoutSettings s;
    s.area = Rect{-w / 2, -h / 2, w, h};  // around the pivot, as a label's rect is
    return s;
}

Vec2 CenterOf(const TextLayout& l, int character) { return l.characters[size_t(character)].box.Center(); }

TEST(TextLayout, UsesAndikaWhenItIsInstalled) {
    auto choice = FontFiles::For(false, false);
    EXPECT_FALSE(choice.fallback) << "tests measure with Andika; run tools/deps.sh";
    EXPECT_NE(FontLibrary::Get().GetFont(36), nullptr);
}

TEST(TextLayout, WrapsALongSentenceAtWordsWithinTheWidth) {
    const std::string sentence =
        "We take the protection of your personal data very seriously so we don't collect any sensitive data.";
    auto s = Area(300, 400);
    TextLayout l = LayoutText(PlainRichText(sentence, Style(24)), s);
    auto lines = l.LineTexts();
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (auto& line : lines) {
        EXPECT_LE(l.lines[&line - &lines[0]].width, 300.0f) << line;
        EXPECT_NE(line.front(), ' ');
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, sentence);  // broke only at blanks, lost nothing
    // Greedy: each line but the last could not take the next word.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
        TextLayout longer = LayoutText(PlainRichText(lines[i] + " " + next, Style(24)), s);
        EXPECT_GT(longer.lines.size(), 1u) << lines[i] << " + " << next;
    }
    for (size_t i = 1; i < l.lines.size(); ++i) EXPECT_LT(l.lines[i].baseline, l.lines[i - 1].baseline);
}

TEST(TextLayout, CutsAWordWiderThanTheLineBetweenCharacters) {
    TextLayout l = LayoutText(PlainRichText("ñññññññññññññññññññññññ", Style(30)), Area(100, 400));
    auto lines = l.LineTexts();
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(l.lines[i].width, 100.0f);
        joined += lines[i];
    }
    EXPECT_EQ(joined, "ñññññññññññññññññññññññ");
}

TEST(TextLayout, WithoutWrapOneLineOverflows) {
    TextLayout l = LayoutText(PlainRichText("one two three four five six", Style(30)), [] {
        auto s = Area(100, 100);
        s.wrap = false;
        return s;
    }());
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_FALSE(l.fits);
}

TEST(TextLayout, AlignsLinesInTheArea) {
    const RichText t = ParseRichText("ab<br>abcdef", Style(30));
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
    } cases[] = {{HorizontalAlign::Left, VerticalAlign::Top},
                 {HorizontalAlign::Center, VerticalAlign::Middle},
                 {HorizontalAlign::Right, VerticalAlign::Bottom}};
    for (auto c : cases) {
        auto s = Area(400, 300);
        s.horizontal = c.h;
        s.vertical = c.v;
        TextLayout l = LayoutText(t, s);
        ASSERT_EQ(l.lines.size(), 2u);
        for (int li = 0; li < 2; ++li) {
            const TextLine& line = l.lines[size_t(li)];
            float left = l.characters[size_t(line.firstCharacter)].box.x;
            float right = left + line.width;
            if (c.h == HorizontalAlign::Left) { EXPECT_FLOAT_EQ(left, -200); }
            if (c.h == HorizontalAlign::Center) { EXPECT_NEAR((left + right) / 2, 0, 1e-3); }
            if (c.h == HorizontalAlign::Right) { EXPECT_NEAR(right, 200, 1e-3); }
        }
        float top = l.lines.front().top, bottom = l.lines.back().bottom;
        if (c.v == VerticalAlign::Top) { EXPECT_FLOAT_EQ(top, 150); }
        if (c.v == VerticalAlign::Middle) { EXPECT_NEAR((top + bottom) / 2, 0, 1e-3); }
        if (c.v == VerticalAlign::Bottom) { EXPECT_NEAR(bottom, -150, 1e-3); }
    }
}

TEST(TextLayout, BlankLinesKeepTheirHeightAndAccentsHaveGlyphs) {
    TextLayout l = LayoutText(ParseRichText("¿Qué?<br><br>ñandú", Style(30)), Area(400, 300));
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_GT(l.lines[1].top - l.lines[1].bottom, 20.0f);
    EXPECT_EQ(l.LineTexts()[2], "ñandú");
    for (int i : {0, 2}) EXPECT_TRUE(l.characters[size_t(i)].visible());  // "¿", "é"
    EXPECT_FALSE(l.characters[5].visible());                               // the break
    // A bigger size on part of a line makes the whole line taller.
    TextLayout mixed = LayoutText(ParseRichText("a <size=60>b</size>", Style(30)), Area(400, 300));
    TextLayout small = LayoutText(ParseRichText("a b", Style(30)), Area(400, 300));
    EXPECT_GT(mixed.lines[0].top - mixed.lines[0].bottom, small.lines[0].top - small.lines[0].bottom);
}

TEST(TextLayout, LinkHitTestFindsTheInnermostLinkUnderAPoint) {
    RichText t = ParseRichText("Tap <link=\"a\">here <link=\"b\">now</link></link> or not", Style(30));
    TextLayout l = LayoutText(t, Area(600, 100));
    // Characters: "Tap " 0-3, "here " 4-8, "now" 9-11, " or not".
    EXPECT_EQ(l.LinkAt(CenterOf(l, 1)), -1);
    EXPECT_EQ(l.LinkAt(CenterOf(l, 5)), 0);
    EXPECT_EQ(l.LinkAt(CenterOf(l, 8)), 0);  // the blank inside the link counts
    EXPECT_EQ(l.LinkAt(CenterOf(l, 10)), 1);
    EXPECT_EQ(l.LinkId(1), "b");
    EXPECT_EQ(l.LinkAt(CenterOf(l, 14)), -1);
    EXPECT_EQ(l.LinkAt(Vec2{0, -45}), -1);   // below the line, inside the area
    EXPECT_EQ(l.LinkAt(Vec2{1000, 0}), -1);  // outside the area
    EXPECT_THROW(l.LinkId(2), std::out_of_range);
}

TEST(TextLayout, LinkHitTestFollowsWrappedLines) {
    RichText t = ParseRichText("Please accept our <link=\"policy\">data use policy</link>", Style(30));
    TextLayout l = LayoutText(t, Area(200, 300));
    ASSERT_EQ(l.LineTexts(), (std::vector<std::string>{"Please accept", "our data use", "policy"}));
    const LinkSpan& span = l.links.at(0);
    int last = span.firstCharacter + span.characterCount - 1;
    ASSERT_GT(l.characters[size_t(last)].line, l.characters[size_t(span.firstCharacter)].line);
    EXPECT_EQ(l.LinkAt(CenterOf(l, span.firstCharacter)), 0);
    EXPECT_EQ(l.LinkAt(CenterOf(l, last)), 0);
}

TEST(TextLayout, CharacterColoursOverrideAndRestore) {
    RichText t = ParseRichText("a <color=#FF000080>b c</color>", Style(30));
    TextLayout l = LayoutText(t, Area(400, 100));
    const Color label{0, 0, 0, 0.5f};
    EXPECT_EQ(l.CharacterColor(0, label), label);
    // A tag colour keeps its own RGB, the label's alpha still fades it.
    EXPECT_NEAR(l.CharacterColor(2, label).a, 0.5f * 128 / 255, 1e-4);
    EXPECT_EQ(l.CharacterColor(2, label).r, 1.0f);

    const Color hover{60 / 255.0f, 120 / 255.0f, 1, 1};
    for (int i = 2; i < 5; ++i) l.SetCharacterColor(i, hover);
    EXPECT_EQ(l.CharacterColor(2, label), hover);
    EXPECT_EQ(l.CharacterColor(3, label), Color::Clear());  // the blank has nothing to colour
    EXPECT_EQ(l.CharacterColor(4, label), hover);
    EXPECT_EQ(l.CharacterColor(0, label), label);

    TextLayout again = LayoutText(t, Area(500, 100));  // e.g. a resize
    again.TakeOverridesFrom(l);
    EXPECT_EQ(again.CharacterColor(4, label), hover);

    l.ClearCharacterColors();
    EXPECT_NEAR(l.CharacterColor(4, label).a, 0.5f * 128 / 255, 1e-4);
    EXPECT_THROW(l.SetCharacterColor(99, hover), std::out_of_range);
}

TEST(TextLayout, BestFitShrinksUntilTheTextFits) {
    auto s = Area(200, 80);
    s.bestFit = true;
    RichText t = PlainRichText("A sentence far too long for such a small box", Style(40));
    TextLayout l = LayoutText(t, s);
    EXPECT_TRUE(l.fits);
    EXPECT_LT(l.sizeScale, 1.0f);
    EXPECT_GE(l.lines.back().bottom, -40.0f - 1e-3f);
    s.bestFit = false;
    EXPECT_FALSE(LayoutText(t, s).fits);
}

TEST(TextLayout, BytesThatAreNotUtf8CountAsTheLayoutShowsThem) {
    // The three bytes of a euro sign cut apart by tags that leave one run (a size equal to the
    // base, an empty link): the character count and the link spans must index what is laid out.
    const char* cases[] = {
        "\xE2\x82<size=36>\xAC</size><link=b>x</link>",
        "\xE2<link=a></link>\x82\xAC<link=b>x</link>",
        "\xE2\x82<b>\xAC</b><link=b>x</link>",
    };
    for (const char* markup : cases) {
        SCOPED_TRACE(markup);
        RichText t = ParseRichText(markup, Style(36));
        TextLayout l = LayoutText(t, Area(600, 100));
        ASSERT_EQ(int(l.characters.size()), t.characterCount);
        const LinkSpan& b = t.links.back();
        ASSERT_EQ(b.characterCount, 1);
        EXPECT_EQ(l.characters[size_t(b.firstCharacter)].codepoint, U'x');
        EXPECT_EQ(l.characters[size_t(b.firstCharacter)].link, int(t.links.size()) - 1);
    }
}

TEST(FontCache, StaysBoundedWhateverSizesAreAskedForAndLaidOutTextsKeepTheirFaces) {
    FontLibrary& fonts = FontLibrary::Get();
    TextLayout early = LayoutText(PlainRichText("Hola", Style(31)), Area(400, 100));
    ASSERT_FALSE(early.quads.empty());
    std::shared_ptr<Font> favourite = fonts.GetFont(36);
    for (int i = 0; i < 300; ++i) {
        std::shared_ptr<Font> f = fonts.GetFont(40 + (i * 37) % 470, i % 2 == 1, i % 3 == 1);
        ASSERT_NE(f, nullptr);
        f->GetGlyph(U'W');
        EXPECT_LE(fonts.fontCount(), FontLibrary::kMaxFonts);
        EXPECT_LE(fonts.pageCount(), FontLibrary::kMaxPages + 1);  // the newest face's page, until the next call
        if (i % 8 == 0) { EXPECT_EQ(fonts.GetFont(36), favourite); }  // used often: stays
    }
    // The early text's face left the cache; the text still holds it and its atlas draws.
    EXPECT_NE(fonts.GetFont(31).get(), early.fonts.front().get());
    const GlyphQuad& q = early.quads.front();
    const render::Texture* page = q.font->PageTexture(q.page);
    ASSERT_NE(page, nullptr);
    const std::vector<uint8_t>& px = page->pixels();
    bool inked = false;
    for (size_t i = 3; i < px.size() && !inked; i += 4) inked = px[i] != 0;
    EXPECT_TRUE(inked) << "the atlas of the early face is blank";
}

TEST(TextLayout, CrispAtAnyCanvasScale) {
    // At 2 pixels per unit, glyphs are rasterised at twice the size and placed in the same units.
    auto s1 = Area(400, 100), s2 = s1;
    s2.pixelsPerUnit = 2;
    RichText t = PlainRichText("Hola", Style(30));
    TextLayout a = LayoutText(t, s1), b = LayoutText(t, s2);
    ASSERT_EQ(a.quads.size(), b.quads.size());
    EXPECT_NE(a.quads[0].font, b.quads[0].font);
    EXPECT_NEAR(a.lines[0].width, b.lines[0].width, 3.0f);
    EXPECT_NEAR(a.quads[0].rect.height, b.quads[0].rect.height, 1.0f);
}

}  // namespace
}  // namespace engine::text
