// Reading the cells of the learners layer's CSV tables (exercise catalogue, level tables). Each
// read throws foundation::CsvError naming the file, the line and the column, so a table loader
// can report a bad row precisely and go on with the next one.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "foundation/csv_reader.hpp"

namespace learners::table {

// The cell as written (cleaned by the CSV rules); missing: CsvError.
const std::string& Text(const foundation::CsvRow& row, std::string_view column);
// A whole number by the profile's integer rule: a whole-number cell as it is, a decimal cell
// rounded to the nearest whole number (halves to even), a text cell holding a decimal integer
// (sign and blanks allowed). Anything else, or a missing cell: CsvError.
int WholeNumber(const foundation::CsvRow& row, std::string_view column);
// "true" or "false" in any letter case, blanks around allowed; anything else: CsvError.
bool Flag(const foundation::CsvRow& row, std::string_view column);
// The cell's text unless it is a number or empty (nullopt then); missing: CsvError.
std::optional<std::string> NameUnlessNumber(const foundation::CsvRow& row, std::string_view column);
// A CsvError "<file:line>: column '<column>': <message>".
foundation::CsvError Error(const foundation::CsvRow& row, std::string_view column, const std::string& message);

}  // namespace learners::table
