/*
 * Converts CSV cells into typed values for the table loaders. Each reader fetches its cell through
 * the row, and a cell that does not convert ends in Error, which adds the row's position and the
 * column to the message.
 */
#include "learners/table_cells.hpp"

#include <cctype>
#include <optional>

#include "learners/profile_document.hpp"

namespace learners::table {
namespace {
std::string Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}
}  // namespace

// Builds the exception and returns it; the throw is left to the caller.
foundation::CsvError Error(const foundation::CsvRow& row, std::string_view column, const std::string& message) {
    return foundation::CsvError(row.Where() + ": column '" + std::string(column) + "': " + message);
}

const std::string& Text(const foundation::CsvRow& row, std::string_view column) {
    return row.At(column).cell();
}

// The cell is repacked as a JSON value of its own kind, so tables and stored profiles share one
// integer rule in ReadProfileInteger.
int WholeNumber(const foundation::CsvRow& row, std::string_view column) {
    const foundation::CsvValue& v = row.At(column);
    ProfileJson j;
    if (v.IsInt())
        j = v.AsInt();
    else if (v.IsFloat())
        j = v.AsFloat();
    else
        j = v.cell();
    std::optional<int> n = ReadProfileInteger(j);
    if (!n) throw Error(row, column, "expected a whole number, found \"" + v.cell() + "\"");
    return *n;
}

// " TRUE " is trimmed and lowered to "true"; "1" throws, quoting the cell as Text gives it.
bool Flag(const foundation::CsvRow& row, std::string_view column) {
    std::string t = Trimmed(Text(row, column));
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") return true;
    if (t == "false") return false;
    throw Error(row, column, "expected true or false, found \"" + Text(row, column) + "\"");
}

std::optional<std::string> NameUnlessNumber(const foundation::CsvRow& row, std::string_view column) {
    const foundation::CsvValue& v = row.At(column);
    if (v.IsNumber() || v.cell().empty()) return std::nullopt;
    return v.cell();
}

}  // namespace learners::table
