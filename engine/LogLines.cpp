/*
 * Turns the target's communication log into lines, one for each run of entries with the same
 * direction, which is the high byte of an entry. Letters and digits show as themselves and other
 * characters as <XX>. For example, entries 0x0141, 0x010D and 0x0042 give a direction-1 line
 * "A<0D>" and a direction-0 line "B". A count of 0 gives no lines.
 */
#include "LogLines.h"

#include <cstdio>

#include "AsciiText.h"
#include "Configuration.h"
#include "Protocol.h"

std::vector<TLogLine> BuildLogLines(uint16_t count, const std::function<uint16_t(uint16_t index)>& entry) {
  std::vector<TLogLine> lines;
  TLogLine line;
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t e = entry(i);
    const auto direction = static_cast<uint8_t>(e >> 8);
    if (i == 0) {
      line.Direction = direction;
    } else if (direction != line.Direction) {
      lines.push_back(std::move(line));
      line = TLogLine{direction, {}};
    }
    const auto c = static_cast<uint8_t>(e);
    if (IsAsciiAlnum(static_cast<char>(c))) {
      line.Text += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      line.Text += hex;
    }
  }
  if (!line.Text.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<TLogLine> ReadLogLines() {
  return BuildLogLines(TheProtocol->GetLogCount(), [](uint16_t index) { return TheProtocol->GetLogEntry(index); });
}
