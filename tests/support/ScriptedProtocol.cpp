/*
 * Answers TProtocol calls from one process-wide TProtocolScript that a test fills in beforehand,
 * and records what the program sent. Reset, GoTo, Go and Step each log a name in RunCalls, take
 * the next scripted stop into the PC and the register image, and call InvalidateCache(); Step also
 * advances the test clock. Reads come from script tables and queues, and writes are appended to
 * lists for the test to inspect. Capabilities are packed into one buffer on the first request and
 * reused until Valid is cleared.
 */
#include "ScriptedProtocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "TickCount.h"

// A function-local static is built on first use, so the transfer hook below can use it during
// static initialisation whatever order the files initialise in.
TProtocolScript& ProtocolScript() {
  static TProtocolScript script;
  return script;
}

namespace {
TProtocolScript& S() { return ProtocolScript(); }

// Installed when the program starts, so the first transfer is seen too.
const TTransferHook::TGuard transfersRecorded(TransferHook(), [](const TMemoryTransfer& transfer) {
  S().Transfers.push_back(transfer);
});

// direction 0 hands the stored bytes out (no more than are stored), 1 keeps
// count bytes from data.
uint16_t Transfer(uint8_t direction, std::vector<uint8_t>& stored, uint8_t* data, std::size_t count) {
  // Direction 0 copies min(count, stored.size()) bytes: with 10 bytes stored, a 256-byte request
  // gets 10 and the rest of data is unchanged. Any other direction replaces what is stored.
  if (direction == 0)
    std::memcpy(data, stored.data(), std::min(count, stored.size()));
  else
    stored.assign(data, data + count);
  return STATUS_OK;
}
}  // namespace

uint16_t TProtocol::WriteBreakList(uint16_t count, uint8_t arm, uint8_t area, const uint32_t* addresses) {
  // Copies count addresses, together with arm and area.
  S().BreakLists.push_back({arm, area, std::vector<uint32_t>(addresses, addresses + count)});
  return STATUS_OK;
}

namespace {
// Stores a register the way the target keeps it: words high byte first.
void StoreRegister(TRegisterImage& store, const std::string& name, uint16_t value) {
  struct TPlace {
    const char* Name;
    std::size_t Offset;
    std::size_t Width;
  };
  static constexpr TPlace places[] = {
      {"AF", offsetof(TRegisterImage, AF), 2},   {"BC", offsetof(TRegisterImage, BC), 2},
      {"DE", offsetof(TRegisterImage, DE), 2},   {"HL", offsetof(TRegisterImage, HL), 2},
      {"IX", offsetof(TRegisterImage, IX), 2},   {"IY", offsetof(TRegisterImage, IY), 2},
      {"AF'", offsetof(TRegisterImage, AF_), 2}, {"BC'", offsetof(TRegisterImage, BC_), 2},
      {"DE'", offsetof(TRegisterImage, DE_), 2}, {"HL'", offsetof(TRegisterImage, HL_), 2},
      {"I", offsetof(TRegisterImage, I), 1},     {"SP", offsetof(TRegisterImage, SP), 2},
      {"PC", offsetof(TRegisterImage, PC), 2},   {"BANK", offsetof(TRegisterImage, BANK), 1},
  };
  for (const TPlace& place : places) {
    if (name != place.Name) continue;
    auto* bytes = reinterpret_cast<uint8_t*>(&store) + place.Offset;
    // Words are written high byte first, so 0x1234 becomes bytes 12 34.
    if (place.Width == 2) {
      bytes[0] = static_cast<uint8_t>(value >> 8);
      bytes[1] = static_cast<uint8_t>(value);
    } else {
      // One-byte registers take only the low byte, so 0x1234 stored to "I" gives 0x34.
      bytes[0] = static_cast<uint8_t>(value);
    }
    return;
  }
  // Names must match exactly, so a misspelt or lower-case name such as "pc" throws.
  throw std::out_of_range("no register " + name);
}

// Takes the next scripted stop into value and the target's registers; false
// when none is left.
bool NextStop(uint32_t& value, TRegisterImage& store) {
  if (S().Stops.empty()) return false;
  TScriptedStop stop = S().Stops.front();
  S().Stops.pop_front();
  value = stop.Address;
  for (const auto& [name, registerValue] : stop.Registers) StoreRegister(store, name, registerValue);
  // Written after the scripted registers, so a "PC" entry in Registers is always overridden by the
  // stop's Address, truncated to 16 bits.
  StoreRegister(store, "PC", static_cast<uint16_t>(value));
  return true;
}
}  // namespace

uint16_t TProtocol::Reset(uint32_t& pc) {
  S().RunCalls.push_back("Reset");
  // With no stop left, pc and the registers stay as they were.
  NextStop(pc, RegisterStore);
  InvalidateCache();
  return STATUS_OK;
}

uint16_t TProtocol::GoTo(uint32_t& address) {
  char call[32];
  // Logs the address in upper-case hex without leading zeros, for example "GoTo 1A0".
  std::snprintf(call, sizeof call, "GoTo %X", static_cast<unsigned>(address));
  S().RunCalls.push_back(call);
  // With no stop scripted, the target stops where it was sent: address stays as passed, and the PC
  // is set to it.
  if (!NextStop(address, RegisterStore)) StoreRegister(RegisterStore, "PC", static_cast<uint16_t>(address));
  InvalidateCache();
  return STATUS_OK;
}

uint16_t TProtocol::Go(uint32_t& pc, uint8_t) {
  S().RunCalls.push_back("Go");
  NextStop(pc, RegisterStore);
  InvalidateCache();
  return STATUS_OK;
}

uint16_t TProtocol::Step(uint32_t& pc) {
  S().RunCalls.push_back("Step");
  NextStop(pc, RegisterStore);
  // Only Step advances the test clock, by TicksPerStep.
  AdvanceTestClock(S().TicksPerStep);
  InvalidateCache();
  return STATUS_OK;
}

uint16_t TProtocol::GetFirmwareVersion(char* version) {
  std::string v = S().FirmwareVersion;
  // Exactly three characters are copied, with no terminator: "7" becomes "7  ", and longer text is
  // cut.
  v.resize(3, ' ');
  std::memcpy(version, v.data(), 3);
  return STATUS_OK;
}

uint16_t TProtocol::GetCapabilities(TCapabilities*& out) {
  // The memset clears Valid too, so it is set again before the tables are placed; CapabilityFills
  // counts how many times this runs.
  if (!Capabilities.Valid) {
    ++S().CapabilityFills;
    std::memset(&Capabilities, 0, sizeof Capabilities);
    Capabilities.Valid = 1;
    std::size_t used = 0;
    auto place = [&](const std::vector<uint8_t>& table) -> uint16_t {
      // An empty table, or one that does not fit in what remains, gets NO_TABLE and uses no space.
      if (table.empty() || used + table.size() > sizeof Capabilities.Data) return NO_TABLE;
      std::memcpy(Capabilities.Data + used, table.data(), table.size());
      uint16_t offset = static_cast<uint16_t>(used);
      used += table.size();
      return offset;
    };
    // Tables are packed in this order: with 4 bytes of HwLines, no CpuSettings and 3 bytes of
    // Trace, the offsets are 0, NO_TABLE and 4.
    Capabilities.HwLinesOffset = place(S().HwLines);
    Capabilities.CpuSettingsOffset = place(S().CpuSettings);
    Capabilities.TraceOffset = place(S().Trace);
    Capabilities.AreasOffset = place(S().Areas);
  }
  out = &Capabilities;
  return STATUS_OK;
}

uint16_t TProtocol::TransferHwLines(uint8_t direction, uint8_t, uint8_t* bitmap) {
  return Transfer(direction, S().HwLineBitmap, bitmap, 256);
}

uint16_t TProtocol::TransferCpuSettings(uint8_t direction, uint8_t valueCount, uint8_t* values) {
  return Transfer(direction, S().CpuSettingValues, values, valueCount);
}

uint16_t TProtocol::TransferTraceConfig(uint8_t direction, uint8_t byteCount, uint8_t* buffer) {
  if (direction == 0) return Transfer(direction, S().TraceConfig, buffer, byteCount);
  // A write does not change TraceConfig and is only appended to TraceCommands.
  S().TraceCommands.emplace_back(buffer, buffer + byteCount);
  return STATUS_OK;
}

uint16_t TProtocol::ReadTraceFrame(int32_t frameNumber, TTraceFrame& out) {
  const std::vector<TTraceFrame>& frames = S().TraceFrames;
  if (S().EndlessTraceFrames) {
    if (frames.empty()) {
      out = TTraceFrame{};
      return STATUS_OK;
    }
    auto count = static_cast<int64_t>(frames.size());
    // Frame numbers wrap, negative ones too: with 3 frames, -1 gives ((-1 % 3) + 3) % 3 = 2.
    out = frames[static_cast<std::size_t>((frameNumber % count + count) % count)];
  } else if (frameNumber >= 0 && static_cast<std::size_t>(frameNumber) < frames.size()) {
    // An out-of-range number leaves out untouched and still returns STATUS_OK.
    out = frames[static_cast<std::size_t>(frameNumber)];
  }
  return STATUS_OK;
}

uint16_t TProtocol::ReadMemoryMap(uint32_t from, uint8_t, uint32_t& to, uint8_t& setting) {
  for (const TMemoryMapRun& run : S().MemoryMap) {
    // The first run whose From equals from, or that has From < from <= To, answers; if none
    // matches, to and setting stay unchanged.
    if (from == run.From || (from > run.From && from <= run.To)) {
      to = run.To;
      setting = run.Setting;
      break;
    }
  }
  return STATUS_OK;
}

uint16_t TProtocol::WriteMemoryMap(uint32_t from, uint32_t to, uint8_t areaMask, uint8_t bits) {
  S().MemoryMapWrites.push_back({from, to, areaMask, bits});
  return STATUS_OK;
}

uint16_t TProtocol::Poll(uint16_t) {
  ++S().PollCount;
  // PollCount counts every call, and once the queue is empty every poll returns STATUS_OK.
  if (S().PollResults.empty()) return STATUS_OK;
  uint16_t result = S().PollResults.front();
  S().PollResults.pop_front();
  return result;
}

uint16_t TProtocol::GetWarning(uint16_t event, uint8_t& action, char* text, std::size_t textSize) {
  if (textSize == 0) return STATUS_OK;
  // An unknown event gets empty text, and action is left unchanged.
  text[0] = '\0';
  auto found = S().Events.find(event);
  if (found == S().Events.end()) return STATUS_OK;
  action = found->second.Action;
  // Text longer than textSize - 1 characters is cut.
  std::snprintf(text, textSize, "%s", found->second.Text.c_str());
  return STATUS_OK;
}

uint16_t TProtocol::WriteMonitor(uint32_t address, uint16_t length, const uint8_t* data) {
  // A call with zero address, zero length and no data marks the end and is not recorded as a
  // block.
  if (address == 0 && length == 0 && data == nullptr) {
    S().MonitorEnded = true;
    return STATUS_OK;
  }
  S().MonitorBlocks.push_back({address, std::vector<uint8_t>(data, data + length)});
  // Only the block whose zero-based index equals RefusedMonitorBlock is answered 0; a value of 1
  // refuses the second block.
  bool refused = static_cast<int>(S().MonitorBlocks.size()) - 1 == S().RefusedMonitorBlock;
  return refused ? uint16_t{0} : STATUS_OK;
}

uint16_t TProtocol::GetLogCount() { return static_cast<uint16_t>(S().Log.size()); }

// An index past the end of the log reads as 0.
uint16_t TProtocol::GetLogEntry(uint16_t index) { return index < S().Log.size() ? S().Log[index] : 0; }
