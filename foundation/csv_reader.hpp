// Reader of the app's CSV tables (the localisation table, the exercise catalogue, the level
// tables). One set of rules for all of them:
//  - lines end with CR LF, LF CR, LF or CR; the first line is the header, its cells taken as written;
//  - cells are split at commas outside double quotes (a comma followed by an even number of
//    quotes up to the end of the line);
//  - a data cell loses every leading and trailing double quote, then every backslash; blanks stay;
//  - a cell is a whole number when it reads as a 32-bit integer, else a floating-point number when
//    it reads as one, else text. Numbers use "." as decimal mark on every machine, whatever its
//    regional settings;
//  - a data line whose first cell is empty is skipped (blank lines, the end of the file).
// Rows that look broken (an unbalanced quote, text beyond the header, text in a row that is
// skipped) are kept as the rules read them and reported with the file and line.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class Resources;
}

namespace foundation {

// A table that cannot be read, or a cell that is missing or of the wrong kind. The message
// names the file, the line and the column.
class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One typed cell. The cleaned cell text is kept beside the typed value, so a text column can
// show "007" or "1.000" exactly as written.
class CsvValue {
public:
    enum class Kind { Text, Int, Float };

    CsvValue() = default;
    // Types a cleaned cell by the rules above.
    static CsvValue FromCell(std::string cell);

    Kind kind() const { return Kind(value_.index()); }
    bool IsText() const { return kind() == Kind::Text; }
    bool IsInt() const { return kind() == Kind::Int; }
    bool IsFloat() const { return kind() == Kind::Float; }
    bool IsNumber() const { return !IsText(); }

    // The cleaned cell as written in the file.
    const std::string& cell() const { return cell_; }
    // Typed reads; std::bad_variant_access is never thrown: a wrong kind throws CsvError
    // (rows give a message with file, line and column, see CsvRow).
    int AsInt() const;
    double AsFloat() const;  // whole numbers too
    // The value's text form: a whole number's decimal digits (so "007" gives "7" and "+5" gives
    // "5"), a floating-point number's shortest "." form, or the text itself.
    std::string ToString() const;

private:
    std::variant<std::string, int, double> value_;
    std::string cell_;
};

// One data line: its cells by column key in header order. A short line simply lacks the keys
// of its missing cells; a repeated header key keeps the later column's value.
class CsvRow {
public:
    int line() const { return line_; }             // 1-based line of the file
    const std::string& file() const { return *file_; }
    std::string Where() const;                     // "file:line"

    const std::vector<std::pair<std::string, CsvValue>>& cells() const { return cells_; }
    const CsvValue* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // Typed reads that throw CsvError naming file, line and column when the cell is missing or
    // of another kind. Text() gives the cell as written.
    const CsvValue& At(std::string_view key) const;
    int Int(std::string_view key) const;
    double Float(std::string_view key) const;
    const std::string& Text(std::string_view key) const;

private:
    friend class CSVReader;
    std::shared_ptr<const std::string> file_;
    int line_ = 0;
    std::vector<std::pair<std::string, CsvValue>> cells_;
};

struct CsvTable {
    std::string file;                   // names the table in messages
    std::vector<std::string> header;    // column keys as written
    std::vector<CsvRow> rows;           // kept data lines, in file order
    std::vector<std::string> problems;  // what was reported while reading ("file:line: ...")
};

class CSVReader {
public:
    static constexpr const char* SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    static constexpr const char* LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
    static constexpr char TRIM_CHAR = '"';

    // The table at a resource path without extension ("Languages/languages"), through the given
    // resources or the current engine's. Throws CsvError when there is no such text resource.
    static CsvTable Read(std::string_view resourcePath);
    static CsvTable Read(engine::Resources& resources, std::string_view resourcePath);
    // CSV text already in memory; `file` names it in messages. A byte-order mark is dropped.
    // Problems are logged as errors and listed in the table.
    static CsvTable Parse(std::string_view text, std::string file);

    // The building blocks, for tools and tests.
    static std::vector<std::string> SplitLines(std::string_view text);
    static std::vector<std::string> SplitCells(const std::string& line);
    static std::string CleanCell(std::string_view cell);
};

}  // namespace foundation
