/*
 * Turns columns as typed, by header or number, into indexes counted from 0. ResolvePlaceColumns
 * sends each chosen place column through ResolveColumn and leaves the others as they were handed
 * in, and a column that is not found ends the whole call with ColumnNotFound.
 */
#include "conversion/ColumnChoice.h"

#include "source/NameChoice.h"

namespace merrowin {
namespace {

// The failure takes a single list of texts, so the wanted name goes first and the sheet's columns
// follow it.
std::vector<std::string> Prepended(const std::string& first, const std::vector<std::string>& rest) {
  std::vector<std::string> all{first};
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

}  // namespace

ColumnNotFound::ColumnNotFound(const std::string& wanted, const std::vector<std::string>& columns)
    : Failure(FailureKind::ColumnNotFound, Prepended(wanted, columns)) {}

int ResolveColumn(std::string_view wanted, const std::vector<std::string>& columns) {
  const std::optional<std::size_t> found = FindNameOrNumber(wanted, columns);
  if (!found) throw ColumnNotFound(std::string(wanted), columns);
  return static_cast<int>(*found);
}

PlaceColumns ResolvePlaceColumns(const PlaceColumnChoice& choice,
                                 const std::vector<std::string>& columns,
                                 PlaceColumns columnsSoFar) {
  PlaceColumns resolved = std::move(columnsSoFar);
  if (choice.name) resolved.name = ResolveColumn(*choice.name, columns);
  if (choice.longitude) resolved.longitude = ResolveColumn(*choice.longitude, columns);
  if (choice.latitude) resolved.latitude = ResolveColumn(*choice.latitude, columns);
  if (choice.coordinates) {
    resolved.coordinates = ResolveColumn(*choice.coordinates, columns);
    // The order is taken over only together with a combined column; otherwise the one in
    // `columnsSoFar`, perhaps a guessed one, stays.
    resolved.order = choice.order;
  }
  if (choice.description) {
    // The list keeps the typed order and any repeats, and replaces the earlier description as a
    // whole.
    std::vector<int> description;
    for (const std::string& column : *choice.description) {
      description.push_back(ResolveColumn(column, columns));
    }
    resolved.description = std::move(description);
  }
  return resolved;
}

}  // namespace merrowin
