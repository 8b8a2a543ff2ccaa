/*
 * Reads single fields out of a parsed JSON row into typed values. Each reader first stores its
 * default, then checks the member's JSON type and overwrites the default only on success, so a
 * false return still leaves a usable value.
 */
#include "game/foundation/data/row_field_readers.h"

#include <cmath>
#include <limits>

namespace tipper {

bool RowFieldReaders::TryGetInt(const Json& row, std::string_view fieldName, int& value) {
  value = 0;
  Json member = row[fieldName];
  if (!member.IsNumber()) return false;
  if (member.IsInteger()) {
    int64_t whole = member.AsInt();
    // Checked while still 64 bits wide: 3000000000 is refused with 0 left in `value`, where a bare
    // cast would change the number.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
      return false;
    }
    value = static_cast<int>(whole);
    return true;
  }
  // The default rounding mode rounds halves to the even neighbour.
  double rounded = std::nearbyint(member.AsNumber());
  // Written as a negated range test so that NaN, which fails both comparisons, is refused as well;
  // casting such a value to int would be undefined.
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())) {
    return false;
  }
  value = static_cast<int>(rounded);
  return true;
}

bool RowFieldReaders::TryGetFloat(const Json& row, std::string_view fieldName, float& value) {
  value = 0;
  Json member = row[fieldName];
  if (!member.IsNumber()) return false;
  value = static_cast<float>(member.AsNumber());
  return true;
}

bool RowFieldReaders::TryGetBool(const Json& row, std::string_view fieldName, bool& value) {
  value = false;
  Json member = row[fieldName];
  // No conversion is tried: the number 1 or the text "true" counts as unreadable.
  if (!member.IsBool()) return false;
  value = member.AsBool();
  return true;
}

bool RowFieldReaders::TryGetString(const Json& row, std::string_view fieldName,
                                   std::string& value) {
  value.clear();
  Json member = row[fieldName];
  // An empty string is not null and returns true, which is why TryGetReference tests for an empty
  // key itself.
  if (member.IsNull()) return false;
  value = member.IsString() ? member.AsString() : member.Dump();
  return true;
}

bool RowFieldReaders::TryGetColor(const Json& row, std::string_view fieldName, Color& value) {
  value = Color::Black();
  Json member = row[fieldName];
  Json r = member["r"], g = member["g"], b = member["b"], a = member["a"];
  // One missing component refuses the whole colour, leaving black and not a partial mix.
  if (!r.IsNumber() || !g.IsNumber() || !b.IsNumber() || !a.IsNumber()) return false;
  value = Color(static_cast<float>(r.AsNumber()), static_cast<float>(g.AsNumber()),
                static_cast<float>(b.AsNumber()), static_cast<float>(a.AsNumber()));
  return true;
}

}  // namespace tipper
