#include "foundation/csv_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/device/culture.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace foundation {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An odd number of quotes makes the split rule keep together the commas before the last quote
// (and split some inside quotes). Harmless only when no comma comes before that quote, as in
// a lone leading quote of the first cell.
bool UnbalancedQuotesMatter(std::string_view line) {
    if (std::count(line.begin(), line.end(), '"') % 2 == 0) return false;
    size_t lastQuote = line.rfind('"');
    return line.substr(0, lastQuote).find(',') != std::string_view::npos;
}

// Blanks, an optional sign, digits. from_chars does the conversion, never the C locale.
bool ReadInt(std::string_view s, int& out) {
    s = TrimBlanks(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = int(v);
    return true;
}

// Blanks, an optional sign, digits with an optional "." fraction (".5" and "5." too), an
// optional exponent. No thousands separators, no "inf" or "nan": those stay text.
bool ReadFloat(std::string_view s, double& out) {
    s = TrimBlanks(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    size_t i = 0, digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < s.size() && IsDigit(s[j])) ++j, ++expDigits;
        if (expDigits == 0) return false;
        i = j;
    }
    if (i != s.size()) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = negative ? -v : v;
    return true;
}

const char* KindName(CsvValue::Kind k) {
    switch (k) {
        case CsvValue::Kind::Int: return "a whole number";
        case CsvValue::Kind::Float: return "a number";
        case CsvValue::Kind::Text: break;
    }
    return "text";
}

}  // namespace

// ---- CsvValue ----------------------------------------------------------------------------

CsvValue CsvValue::FromCell(std::string cell) {
    CsvValue v;
    int i = 0;
    double d = 0;
    if (ReadInt(cell, i))
        v.value_ = i;
    else if (ReadFloat(cell, d))
        v.value_ = d;
    else
        v.value_ = cell;
    v.cell_ = std::move(cell);
    return v;
}

int CsvValue::AsInt() const {
    if (!IsInt()) throw CsvError("expected a whole number, found \"" + cell_ + "\"");
    return std::get<int>(value_);
}

double CsvValue::AsFloat() const {
    if (IsInt()) return std::get<int>(value_);
    if (IsFloat()) return std::get<double>(value_);
    throw CsvError("expected a number, found \"" + cell_ + "\"");
}

std::string CsvValue::ToString() const {
    switch (kind()) {
        case Kind::Int: return std::to_string(std::get<int>(value_));
        case Kind::Float: return engine::FormatNumber(std::get<double>(value_));
        case Kind::Text: break;
    }
    return std::get<std::string>(value_);
}

// ---- CsvRow ------------------------------------------------------------------------------

std::string CsvRow::Where() const { return (file_ ? *file_ : std::string("?")) + ":" + std::to_string(line_); }

const CsvValue* CsvRow::Find(std::string_view key) const {
    for (auto& [k, v] : cells_)
        if (k == key) return &v;
    return nullptr;
}

const CsvValue& CsvRow::At(std::string_view key) const {
    if (const CsvValue* v = Find(key)) return *v;
    throw CsvError(Where() + ": column '" + std::string(key) + "': the cell is missing");
}

int CsvRow::Int(std::string_view key) const {
    const CsvValue& v = At(key);
    if (!v.IsInt())
        throw CsvError(Where() + ": column '" + std::string(key) + "': expected a whole number, found " +
                       KindName(v.kind()) + " \"" + v.cell() + "\"");
    return v.AsInt();
}

double CsvRow::Float(std::string_view key) const {
    const CsvValue& v = At(key);
    if (!v.IsNumber())
        throw CsvError(Where() + ": column '" + std::string(key) + "': expected a number, found text \"" +
                       v.cell() + "\"");
    return v.AsFloat();
}

const std::string& CsvRow::Text(std::string_view key) const { return At(key).cell(); }

// ---- CSVReader ---------------------------------------------------------------------------

// Both splits are linear scans that give exactly what LINE_SPLIT_RE and SPLIT_RE give (the
// tests hold them against std::regex): the standard library's backtracking regex takes
// quadratic time on these patterns and exhausts the stack on lines of a few ten thousand
// characters, and a data file must never crash the app.
std::vector<std::string> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        // "\r\n" and "\n\r" are one separator each; a lone "\n" or "\r" is one too.
        const bool pair = i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c;
        lines.emplace_back(text.substr(start, i - start));
        i += pair ? 2 : 1;
        start = i;
    }
    lines.emplace_back(text.substr(start));  // after a final line break: an empty line
    return lines;
}

std::vector<std::string> CSVReader::SplitCells(const std::string& line) {
    // A comma separates when an even number of double quotes follows it on the line.
    size_t quotesAfter = size_t(std::count(line.begin(), line.end(), '"'));
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

std::string CSVReader::CleanCell(std::string_view cell) {
    while (!cell.empty() && cell.front() == TRIM_CHAR) cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == TRIM_CHAR) cell.remove_suffix(1);
    std::string out;
    out.reserve(cell.size());
    for (char c : cell)
        if (c != '\\') out.push_back(c);
    return out;
}

CsvTable CSVReader::Parse(std::string_view text, std::string file) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    CsvTable table;
    table.file = std::move(file);
    auto fileName = std::make_shared<const std::string>(table.file);
    auto report = [&](int line, const std::string& what) {
        std::string message = table.file + ":" + std::to_string(line) + ": " + what;
        engine::Log::Error(message);
        table.problems.push_back(std::move(message));
    };

    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() <= 1) return table;
    table.header = SplitCells(lines[0]);
    if (UnbalancedQuotesMatter(lines[0]))
        report(1, "the header has an unbalanced double quote; its columns may be split wrongly");
    // Each column's place among the distinct keys, in order of first appearance: found once
    // through a hash map, so a table of many columns reads in linear time.
    std::vector<size_t> place(table.header.size());
    size_t keyCount = 0;
    {
        std::unordered_map<std::string_view, size_t> first;
        for (size_t j = 0; j < table.header.size(); ++j) {
            auto [it, added] = first.emplace(table.header[j], keyCount);
            if (added) ++keyCount;
            place[j] = it->second;
        }
    }
    std::vector<std::optional<CsvValue>> slots(keyCount);
    std::vector<size_t> keyColumn(keyCount);  // the first column of each key, for its name
    for (size_t j = table.header.size(); j-- > 0;) keyColumn[place[j]] = j;

    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const int lineNo = int(n) + 1;
        std::vector<std::string> cells = SplitCells(line);
        if (cells.empty() || cells[0].empty()) {
            bool hasText = std::any_of(cells.begin(), cells.end(),
                                       [](const std::string& c) { return !CleanCell(c).empty(); });
            if (hasText)
                report(lineNo, "the first cell is empty, so the row is skipped although it holds text "
                               "(rows after it move up by one)");
            continue;
        }
        if (UnbalancedQuotesMatter(line))
            report(lineNo, "unbalanced double quote; the cells of this row may be split wrongly");
        for (size_t j = table.header.size(); j < cells.size(); ++j) {
            if (!CleanCell(cells[j]).empty()) {
                report(lineNo, "text beyond the last column is ignored (" + std::to_string(cells.size()) +
                                   " cells for " + std::to_string(table.header.size()) +
                                   " columns; a comma inside a text needs double quotes)");
                break;
            }
        }
        CsvRow row;
        row.file_ = fileName;
        row.line_ = lineNo;
        // Of two columns with one key the later wins; keys keep the order of their first column.
        const size_t count = std::min(table.header.size(), cells.size());
        for (size_t j = 0; j < count; ++j) slots[place[j]] = CsvValue::FromCell(CleanCell(cells[j]));
        for (size_t j = 0; j < count; ++j) {
            const size_t k = place[j];
            if (keyColumn[k] != j || !slots[k]) continue;
            row.cells_.emplace_back(table.header[j], std::move(*slots[k]));
            slots[k].reset();
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

CsvTable CSVReader::Read(engine::Resources& resources, std::string_view resourcePath) {
    auto file = resources.Find(resourcePath, {".txt", ".csv", ".json"});
    std::optional<std::string> text = file ? resources.LoadText(resourcePath) : std::nullopt;
    if (!text)
        throw CsvError("no table \"" + std::string(resourcePath) +
                       "\" (a .csv file of that path under a data folder)");
    return Parse(*text, file->string());
}

CsvTable CSVReader::Read(std::string_view resourcePath) {
    return Read(engine::Engine::Current().resources(), resourcePath);
}

}  // namespace foundation
