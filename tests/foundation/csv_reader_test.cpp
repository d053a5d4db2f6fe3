// The CSV reading rules shared by the localisation table, the catalogue and the level tables.
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "foundation/csv_reader.hpp"

using foundation::CSVReader;
using foundation::CsvError;
using foundation::CsvTable;
using foundation::CsvValue;
using Kind = foundation::CsvValue::Kind;

namespace {

// Makes the fixture folder the engine's one data root, so a short name such as "Tables/awkward"
// leads to a file kept with the tests.
engine::EngineOptions FixtureData() {
    engine::EngineOptions o;
    o.dataRoots = {std::filesystem::path(EM_TEST_FIXTURES) / "foundation"};
    return o;
}

// What splitting with a regular expression gives, empty pieces included (the rules' reference).
std::vector<std::string> RegexSplit(const std::string& text, const char* pattern) {
    std::regex re(pattern);
    std::vector<std::string> out;
    size_t start = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        // position() counts from the start of the whole text, so the piece runs from `start` up to
        // the match. Two separators side by side leave nothing between them and give an empty
        // piece.
        out.push_back(text.substr(start, size_t(it->position()) - start));
        start = size_t(it->position() + it->length());
    }
    // What follows the last separator is added even when empty: "a," gives "a" and "", and an
    // empty text gives one empty piece.
    out.push_back(text.substr(start));
    return out;
}

}  // namespace

TEST(CsvReader, AwkwardFixtureIsReadByTheRulesAndBrokenRowsAreReportedWithFileAndLine) {
    engine::Engine eng(FixtureData());
    // Capturing starts before the read, because the error count near the end must include what
    // Read logs.
    engine::LogCapture log;
    CsvTable t = CSVReader::Read("Tables/awkward");

    EXPECT_EQ(t.header, (std::vector<std::string>{"Key", "Count", "Ratio", "Note"}));
    // An assertion, since the rows are indexed below and a shorter list would be read past its
    // end.
    ASSERT_EQ(t.rows.size(), 6u);  // lines 5 to 7 are skipped

    auto& quoted = t.rows[0];  // "a, b",007,3.5,kept
    EXPECT_EQ(quoted.line(), 2);
    EXPECT_EQ(quoted.Text("Key"), "a, b");
    EXPECT_EQ(quoted.Int("Count"), 7);
    // cell() keeps the raw text while ToString() writes the parsed value, so "007" comes back as
    // "7" only from the latter.
    EXPECT_EQ(quoted.At("Count").cell(), "007");
    EXPECT_EQ(quoted.At("Count").ToString(), "7");
    EXPECT_DOUBLE_EQ(quoted.Float("Ratio"), 3.5);
    EXPECT_TRUE(quoted.At("Ratio").IsFloat());

    auto& loneQuote = t.rows[1];  // "x,12,,back\slash
    EXPECT_EQ(loneQuote.Text("Key"), "x");
    EXPECT_EQ(loneQuote.Int("Count"), 12);
    // An empty cell between two commas is present with empty text. That differs from the short row
    // below, where the column has no cell and Has is false.
    EXPECT_TRUE(loneQuote.Has("Ratio"));
    EXPECT_EQ(loneQuote.Text("Ratio"), "");
    EXPECT_EQ(loneQuote.Text("Note"), "backslash");

    auto& shortRow = t.rows[2];  // short,1 (ends with a lone CR)
    EXPECT_EQ(shortRow.line(), 4);
    EXPECT_EQ(shortRow.cells().size(), 2u);
    EXPECT_FALSE(shortRow.Has("Ratio"));
    EXPECT_FALSE(shortRow.Has("Note"));

    auto& broken = t.rows[3];  // bad,"unclosed,4: kept as the rule splits it
    EXPECT_EQ(broken.line(), 8);
    // The split fits a rule where a comma separates only if an even number of quotes follows it.
    // The first comma has one quote after it and stays in the text; the second has none and
    // divides.
    EXPECT_EQ(broken.Text("Key"), "bad,\"unclosed");
    EXPECT_EQ(broken.Int("Count"), 4);

    auto& extra = t.rows[4];
    EXPECT_EQ(extra.Text("Note"), "3");
    // The surplus text is left out, so the row has no more cells than the header has columns;
    // problems[2] below reports it.
    EXPECT_EQ(extra.cells().size(), 4u);

    auto& numbers = t.rows[5];  // quoted,"-2",".5","say ""hi"""
    EXPECT_EQ(numbers.Int("Count"), -2);
    EXPECT_DOUBLE_EQ(numbers.Float("Ratio"), 0.5);
    // Trimming removes whole runs of quotes at the ends, here one in front and three behind. The
    // doubled quote inside is not an end, so it stays doubled.
    EXPECT_EQ(numbers.Text("Note"), "say \"\"hi");

    // Lines 7, 8 and 9 are reported as errors naming the file and line; the quiet skips are not.
    ASSERT_EQ(t.problems.size(), 3u);
    EXPECT_NE(t.problems[0].find("awkward.csv:7: the first cell is empty"), std::string::npos);
    EXPECT_NE(t.problems[1].find("awkward.csv:8: unbalanced double quote"), std::string::npos);
    EXPECT_NE(t.problems[2].find("awkward.csv:9: text beyond the last column"), std::string::npos);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);

    // Typed reads of a wrong or missing cell name file, line and column.
    try {
        quoted.Int("Note");
        FAIL() << "expected CsvError";
    } catch (const CsvError& e) {
        EXPECT_NE(std::string(e.what()).find("awkward.csv:2: column 'Note': expected a whole number"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(shortRow.Float("Ratio"), CsvError);
}

// The raw cell, the kind and the text form are checked separately. The Int range is exactly 32
// bits: -2147483648 still fits, while 2147483648 is one past the largest and becomes a Float.
TEST(CsvReader, CellsAreTypedTheSameWayOnEveryMachine) {
    struct Case {
        const char* cell;
        Kind kind;
        const char* text;  // the value's text form
    } cases[] = {
        {"007", Kind::Int, "7"},
        {"+5", Kind::Int, "5"},
        {" 42 ", Kind::Int, "42"},
        {"-2147483648", Kind::Int, "-2147483648"},
        {"2147483648", Kind::Float, "2147483648"},  // past 32 bits: a floating-point number
        {"3.5", Kind::Float, "3.5"},
        {".5", Kind::Float, "0.5"},
        {"5.", Kind::Float, "5"},
        {"-1e3", Kind::Float, "-1000"},
        {"1,5", Kind::Text, "1,5"},  // no decimal comma, whatever the locale
        {"1.000.000", Kind::Text, "1.000.000"},
        {"inf", Kind::Text, "inf"},
        {"nan", Kind::Text, "nan"},
        {"0x10", Kind::Text, "0x10"},
        {"1e", Kind::Text, "1e"},
        {"3-5", Kind::Text, "3-5"},
        {"", Kind::Text, ""},
        {"Hola", Kind::Text, "Hola"},
    };
    for (auto& c : cases) {
        CsvValue v = CsvValue::FromCell(c.cell);
        EXPECT_EQ(v.kind(), c.kind) << '"' << c.cell << '"';
        EXPECT_EQ(v.ToString(), c.text) << '"' << c.cell << '"';
        // The raw text survives parsing unchanged, the spaces of " 42 " included.
        EXPECT_EQ(v.cell(), c.cell);
    }
}

TEST(CsvReader, HeaderOnlyOrEmptyTextGivesNoRowsAndHeadersAreTakenAsWritten) {
    // The last text holds a blank line and a line with only a comma. Both are skipped without a
    // problem, so an empty first cell is not enough by itself for a report.
    for (const char* text : {"", "Key,Value", "Key,Value\n", "Key,Value\r\n\r\n,\n"}) {
        CsvTable t = CSVReader::Parse(text, "t.csv");
        EXPECT_TRUE(t.rows.empty()) << text;
        EXPECT_TRUE(t.problems.empty()) << text;
    }
    // The three leading bytes are the UTF-8 byte order mark. They must not end up in the first
    // header, while the quotes and the space do stay.
    CsvTable t = CSVReader::Parse("\xEF\xBB\xBF\"Key\", Value,Key\nk,v,later\n", "t.csv");
    EXPECT_EQ(t.header, (std::vector<std::string>{"\"Key\"", " Value", "Key"}));
    ASSERT_EQ(t.rows.size(), 1u);
    // The leading space belongs to the column's name, so a lookup has to include it.
    EXPECT_EQ(t.rows[0].Text(" Value"), "v");
    EXPECT_EQ(t.rows[0].Text("Key"), "later");  // a repeated key keeps the later column
}

TEST(CsvReader, SplitsMatchTheRulesRegularExpressionsAndStayLinearOnLongLines) {
    // The fixed seed gives the same 300 texts on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    const char alphabet[] = {'a', ',', '"', '\\', ' ', '\r', '\n'};
    for (int n = 0; n < 300; ++n) {
        std::string s;
        // The length is drawn once, in the initialiser, and lies between 0 and 13, so empty texts
        // occur too.
        for (int i = int(rng() % 14); i > 0; --i) s.push_back(alphabet[rng() % sizeof alphabet]);
        EXPECT_EQ(CSVReader::SplitLines(s), RegexSplit(s, CSVReader::LINE_SPLIT_RE)) << s;
        std::string line;
        // SplitCells works within one line, so the line breaks are taken out before the
        // comparison.
        for (char c : s)
            if (c != '\r' && c != '\n') line.push_back(c);
        EXPECT_EQ(CSVReader::SplitCells(line), RegexSplit(line, CSVReader::SPLIT_RE)) << line;
    }
    // A line that would exhaust the stack of a backtracking regex splits quickly.
    std::string huge;
    // A round adds two cells, as the comma inside the quotes does not split. 20000 rounds give
    // 40000 cells, and the empty piece after the final comma makes 40001.
    for (int i = 0; i < 20000; ++i) huge += "\"a, b\",c,";
    EXPECT_EQ(CSVReader::SplitCells(huge).size(), 40001u);
}

TEST(CsvReader, ATableOfThirtyTwoThousandColumnsReadsWholeAndRepeatedKeysKeepTheLaterColumn) {
    engine::Engine eng(FixtureData());
    CsvTable wide = CSVReader::Read("Tables/wide_32000_columns");
    ASSERT_EQ(wide.header.size(), 32000u);
    ASSERT_EQ(wide.rows.size(), 1u);
    ASSERT_EQ(wide.rows[0].cells().size(), 32000u);
    EXPECT_EQ(wide.rows[0].Int("c0"), 0);
    EXPECT_EQ(wide.rows[0].Int("c31999"), 31999);
    EXPECT_EQ(wide.rows[0].cells()[12345].first, "c12345");

    // Keys in the order of their first column, the value of their last one present.
    CsvTable t = CSVReader::Parse("a,b,a,c,b\n1,2,3,4,5\n1,2\n1,2,3\n", "t.csv");
    ASSERT_EQ(t.rows.size(), 3u);
    auto keys = [](const foundation::CsvRow& row) {
        std::string out;
        for (auto& [k, v] : row.cells()) out += k + "=" + v.cell() + " ";
        return out;
    };
    // Column a stands at positions 1 and 3 and b at 2 and 5, so the later values 3 and 5 win,
    // while b still comes before c.
    EXPECT_EQ(keys(t.rows[0]), "a=3 b=5 c=4 ");
    EXPECT_EQ(keys(t.rows[1]), "a=1 b=2 ");
    // The row ends before c and the second b, so b keeps its earlier value 2 and c has no entry.
    EXPECT_EQ(keys(t.rows[2]), "a=3 b=2 ");
}

// A missing table throws, whereas broken rows are collected in `problems` and the rest is still
// read.
TEST(CsvReader, AMissingTableThrowsNamingThePath) {
    engine::Engine eng(FixtureData());
    engine::LogCapture log;
    try {
        CSVReader::Read("Tables/none");
        FAIL() << "expected CsvError";
    } catch (const CsvError& e) {
        EXPECT_NE(std::string(e.what()).find("Tables/none"), std::string::npos);
    }
}
