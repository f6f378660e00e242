/*
 * Reads one symbol record into a slot that is cleared first, so fields the record does not carry
 * stay zero.
 */
#include "PellisSymbol.h"

#include "ObjectFile.h"

void ReadSymbol(TObjectFile& file, TSymbolSlot& slot, bool extra) {
  slot = TSymbolSlot{};
  slot.Kind = file.Byte();
  slot.Attributes = file.Be16();
  slot.Value = file.Be32();
  // Register variables carry the debug information's register numbers.
  if (slot.Kind == SYMBOL_KIND_REGISTER) slot.Value += REGISTER_CODE_DEBUG;
  slot.NameLength = file.Name(slot.Name, sizeof slot.Name);
  slot.TypeIndex = static_cast<int16_t>(file.Be16());
  // A 16-bit count comes first, and the count's 13-byte items are skipped together.
  if (extra) file.Skip(file.Be16() * 13ull);
}
