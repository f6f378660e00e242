/*
 * Holds the program's symbols. Each record is copied into pool blocks of POOL_STEP bytes that
 * never move. Records are indexed by two trees, ByAddress and ByName, and two hash tables,
 * FirstByAddress and FirstByName. The trees take their order from a comparison set just before
 * use, so inserts and searches first pick the order they need. Added records wait in Unhashed
 * until a hashed lookup calls HashAdded. A record found by hash also becomes the tree's cursor,
 * from which Next and NextByName walk on.
 */
#include "Symbols.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "AsciiText.h"
#include "Configuration.h"
#include "MainFormMessages.h"
#include "MessageBox.h"
#include "Tgtz80.h"

namespace {
// -1, 0 or 1, without the overflow that subtracting two values could give.
int Sign(int32_t a, int32_t b) { return (a > b) - (a < b); }

// Makes the first byte in memory the most significant, so comparing words compares bytes in order.
uint64_t BigEndian(uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(word);
  return word;
}

// False for null or for a name longer than SYMBOL_MAX_NAME.
bool NameFits(const char* name) { return name && strnlen(name, SYMBOL_MAX_NAME + 1) <= SYMBOL_MAX_NAME; }
}  // namespace

TSymbols::TSymbols() {
  Blocks.push_back(std::make_unique<uint8_t[]>(POOL_STEP));
  PoolEnd = Blocks.back().get();
  BlockEnd = PoolEnd + POOL_STEP;
}

TSymbols::~TSymbols() = default;

// Earlier blocks stay, so pointers held by the indexes keep pointing at their records; the unused
// tail of the full block is left.
bool TSymbols::GrowPool() {
  try {
    Blocks.push_back(std::make_unique<uint8_t[]>(POOL_STEP));
  } catch (const std::bad_alloc&) {
    return false;
  }
  PoolEnd = Blocks.back().get();
  BlockEnd = PoolEnd + POOL_STEP;
  return true;
}

void TSymbols::Add(const TSymbolRecord* slot) {
  if (OutOfMemory || !slot) return;
  // Every record keeps a whole slot's room behind its start, so callers may
  // copy a stored record as a full slot.
  if (static_cast<size_t>(BlockEnd - PoolEnd) < SYMBOL_SLOT_SIZE && !GrowPool()) {
    OutOfMemory = true;
    MessageBox("No more free memory space to store symbols", "FATAL ERROR", MB_ICONSTOP);
    PostQuitMessage(1);  // a fatal end is no success
    return;
  }
  // Longer names are cut to SYMBOL_MAX_NAME characters.
  const size_t length = strnlen(slot->Name, SYMBOL_MAX_NAME);
  auto* record = reinterpret_cast<TSymbolRecord*>(PoolEnd);
  std::memcpy(record, slot, SYMBOL_HEADER_SIZE);
  std::memcpy(record->Name, slot->Name, length);
  record->Name[length] = '\0';
  record->NameLength = static_cast<uint8_t>(length);

  // Inserted under the order this record's area needs: banked areas compare linear addresses,
  // others use a precomputed key.
  UseAddressOrder(record->Attributes);
  ByName.SetOnCompare(CompareName, NameSortKey);
  ByAddress.Insert(record);
  ByName.Insert(record);
  Unhashed.push_back(record);
  // Only header, name and terminator are used; the next record starts right after.
  PoolEnd += SYMBOL_HEADER_SIZE + length + 1;
}

void TSymbols::Clear() {
  ByAddress.Clear();
  ByName.Clear();
  FirstByAddress.Clear();
  FirstByName.Clear();
  Unhashed.clear();
}

void TSymbols::HashAdded() {
  constexpr size_t AHEAD = 8;  // records whose slots are fetched ahead of the one entered
  const size_t n = Unhashed.size();
  if (n == 0) return;
  std::vector<uint64_t> addressKeys(n), nameKeys(n);
  for (size_t i = 0; i < n; ++i) {
    // Only the first key word is hashed: the area and the sign-flipped value.
    addressKeys[i] = AddressSortKey(Unhashed[i])[0];
    nameKeys[i] = NameHash(Unhashed[i]->Name);
  }
  FirstByAddress.Reserve(n);
  FirstByName.Reserve(n);
  for (size_t i = 0; i < n; ++i) {
    if (i + AHEAD < n) {
      FirstByAddress.Prefetch(addressKeys[i + AHEAD]);
      FirstByName.Prefetch(nameKeys[i + AHEAD]);
    }
    FirstByAddress.Add(addressKeys[i], Unhashed[i]);
    FirstByName.Add(nameKeys[i], Unhashed[i], Unhashed[i]->Name);
  }
  Unhashed.clear();
}

void TSymbols::UseAddressOrder(uint16_t area) {
  if (area & AREA_BANKED) {
    ByAddress.SetOnCompare(CompareBankedAddress);
  } else {
    ByAddress.SetOnCompare(CompareAddress, AddressSortKey);
  }
}

TSymbolRecord* TSymbols::FindByAddress(uint16_t area, uint32_t address) {
  TSymbolRecord key{};
  key.Attributes = area;
  key.Value = address;
  UseAddressOrder(area);
  // A banked address is found by bisecting the tree in linear order, where different
  // bank-and-offset forms of one location meet. Other addresses are found by hash once pending
  // records are added.
  if (area & AREA_BANKED) return ByAddress.Find(&key);
  HashAdded();
  TSymbolRecord* found = FirstByAddress.Find(AddressSortKey(&key)[0]);
  if (found) ByAddress.SetCursor(found);
  return found;
}

TSymbolRecord* TSymbols::FindExact(uint16_t area, uint32_t address, const char* name) {
  if (!NameFits(name)) return nullptr;
  const bool banked = (area & AREA_BANKED) != 0;
  auto linear = [&](uint32_t value) { return banked ? TheCpu->LinearAddress(value) : value; };
  const uint32_t wanted = linear(address);
  TSymbolRecord* p = FindByAddress(area, address);
  // Names are compared case-sensitively. The walk stops at the first record of another area or
  // linear address.
  while (p) {
    if (std::strcmp(p->Name, name) == 0) return p;
    p = ByAddress.Next();
    if (p && ((p->Attributes & AREA_MASK) != (area & AREA_MASK) || linear(p->Value) != wanted)) p = nullptr;
  }
  return nullptr;
}

TSymbolRecord* TSymbols::FindByName(const char* name, bool noCase) {
  if (!NameFits(name)) return nullptr;
  if (!noCase) {
    ByName.SetOnCompare(CompareName, NameSortKey);
    HashAdded();
    TSymbolRecord* found = FirstByName.Find(NameHash(name), name);
    if (found) ByName.SetCursor(found);
    return found;
  }
  TSymbolRecord key{};
  std::strcpy(key.Name, name);
  key.NameLength = static_cast<uint8_t>(std::strlen(name));
  ByName.SetOnCompare(CompareNameNoCase);
  TSymbolRecord* found = ByName.Find(&key);
  // The index is in case-sensitive order, which a case-blind bisection can
  // miss; walk it instead.
  if (!found) found = ByName.Scan(&key);
  return found;
}

TSymbolRecord* TSymbols::NextByName() { return ByName.Next(); }

int TSymbols::Count() const { return ByAddress.Count(); }

TSymbolRecord* TSymbols::GetByName(int n) const { return ByName.Get(n); }

TSymbolRecord* TSymbols::GetByAddress(int n) const { return ByAddress.Get(n); }

int TSymbols::CompareAddress(const TSymbolRecord* key, const TSymbolRecord* element) {
  const int areas = (key->Attributes & AREA_MASK) - (element->Attributes & AREA_MASK);
  if (areas != 0) return areas;
  // Values compare as signed 32-bit numbers, the order AddressSortKey also gives: 0x80000000 sorts
  // before 0.
  return Sign(static_cast<int32_t>(key->Value), static_cast<int32_t>(element->Value));
}

int TSymbols::CompareBankedAddress(const TSymbolRecord* key, const TSymbolRecord* element) {
  const int areas = (key->Attributes & AREA_MASK) - (element->Attributes & AREA_MASK);
  if (areas != 0) return areas;
  return Sign(static_cast<int32_t>(TheCpu->LinearAddress(key->Value)),
              static_cast<int32_t>(TheCpu->LinearAddress(element->Value)));
}

int TSymbols::CompareName(const TSymbolRecord* key, const TSymbolRecord* element) {
  return std::strcmp(key->Name, element->Name);
}

int TSymbols::CompareNameNoCase(const TSymbolRecord* key, const TSymbolRecord* element) {
  return CompareNoCase(key->Name, element->Name);
}

// The area lies above bit 32, so it decides before the value; the last two words stay zero.
TBTree::TKey TSymbols::AddressSortKey(const TSymbolRecord* record) {
  // Flipping the sign bit orders the values as signed numbers.
  return {(static_cast<uint64_t>(record->Attributes & AREA_MASK) << 32) | (record->Value ^ 0x80000000u), 0, 0};
}

TBTree::TKey TSymbols::NameSortKey(const TSymbolRecord* record) {
  // The first 24 bytes, the first one highest, zeros after the end: strcmp's
  // order of the prefixes.
  unsigned char prefix[24] = {};
  // For "AB" the first word is 0x4142000000000000 and the others zero; names that share their
  // first 24 bytes get the same key.
  std::memcpy(prefix, record->Name, strnlen(record->Name, sizeof prefix));
  TBTree::TKey key{};
  for (size_t i = 0; i < key.size(); ++i) {
    uint64_t word;
    std::memcpy(&word, prefix + 8 * i, sizeof word);
    key[i] = BigEndian(word);
  }
  return key;
}

uint64_t TSymbols::NameHash(const char* name) {
  // Eight bytes a step, each step mixed in by a multiplication.
  constexpr uint64_t Mul = 0x9E3779B97F4A7C15ull;
  const size_t length = std::strlen(name);
  // The length seeds the hash and the last, partial word is zero-filled; words are read in host
  // byte order.
  uint64_t hash = length * Mul;
  for (size_t at = 0; at < length; at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, name + at, std::min<size_t>(8, length - at));
    hash = (hash ^ word) * Mul;
    hash ^= hash >> 29;
  }
  return hash;
}
