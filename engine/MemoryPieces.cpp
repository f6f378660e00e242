/*
 * Splits one read into transfers of at most MAX_TRANSFER bytes. For example, 600 bytes go as 255,
 * 255 and 90, each at address plus the bytes already done.
 */
#include <algorithm>

#include "Configuration.h"
#include "Protocol.h"

void ReadMemoryPieces(uint16_t area, uint32_t address, std::size_t count, uint8_t* buffer) {
  for (std::size_t done = 0; done < count;) {
    const std::size_t piece = std::min(count - done, MAX_TRANSFER);
    TheProtocol->ReadMemory(static_cast<uint8_t>(area), address + static_cast<uint32_t>(done),
                            static_cast<uint8_t>(piece), buffer + done);
    done += piece;
  }
}
