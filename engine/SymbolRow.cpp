/*
 * Turns a symbol record into a symbol-list row: its name, and a value column. The value column is
 * a kind prefix or the record's area name between '@' and ':', then eight hex digits, as in
 * "@CODE:00001234".
 */
#include "SymbolRow.h"

#include <cstdio>

#include "Configuration.h"
#include "Tgtz80.h"

TSymbolRow GetSymbolRow(const TSymbolRecord& symbol) {
  std::string prefix;
  switch (symbol.Kind) {
    case SYMBOL_KIND_TYPEDEF: prefix = "TYPEDEF:"; break;
    case SYMBOL_KIND_AUTO: prefix = "@AUTO:"; break;
    case SYMBOL_KIND_REGISTER: prefix = "@REG:"; break;
    case SYMBOL_KIND_ENUM: prefix = "@ENUM:"; break;
    default:
      TheCpu->GetAreaName(symbol.Attributes & AREA_MASK, prefix);
      prefix = "@" + prefix + ":";
      break;
  }
  char value[9];
  std::snprintf(value, sizeof value, "%08lX", static_cast<unsigned long>(symbol.Value));
  return {std::string(symbol.Name, symbol.NameLength), prefix + value};
}
