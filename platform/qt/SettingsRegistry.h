#pragma once
#include <cstdint>
#include <string>

#include "RegistryStore.h"

class QString;
class QWidget;

// The key under which the windows keep their geometry between runs.
inline constexpr const char* RegistryKey = "SOFTWARE\\Ostrel\\Corvane";

// The registry store of the program: binary values in the user's
// configuration folder (organisation "Ostrel", application "Corvane"), the
// key path kept as written, value names matched without regard to letter case.
class TSettingsRegistry : public TRegistryStore {
 public:
  bool ReadBinary(const std::string& key, const std::string& name, void* data, std::size_t size) override;
  bool WriteBinary(const std::string& key, const std::string& name, const void* data, std::size_t size) override;
  bool ValueExists(const std::string& key, const std::string& name) override;
};

// The store the windows use: the program's own, unless a test installed another.
TRegistryStore& Registry();
void SetRegistry(TRegistryStore* store);  // null: back to the program's own

// A window's stored placement: signed 32-bit left, top, width and height,
// little-endian, as one 16-byte value. The CPU window adds its maximised flag
// (1 or 0) as a fifth number, 20 bytes; a value of another size is none.
struct TWindowRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};
bool ReadWindowRect(const std::string& name, TWindowRect& rect);
bool WriteWindowRect(const std::string& name, const TWindowRect& rect);
bool ReadWindowRect(const std::string& name, TWindowRect& rect, bool& maximised);
bool WriteWindowRect(const std::string& name, const TWindowRect& rect, bool maximised);
// A window moved and sized as stored under name (left as it is without a
// stored placement), no larger than its screen, and brought onto a screen
// when that lies beyond every one; and its placement stored.
void RestoreWindowRect(const std::string& name, QWidget& window);
// Where the platform tells no window where it is (Qt's Wayland plugins), only
// the size is new: the stored position is kept, since the one Qt gives there
// would put every window in one corner once the program runs under X11.
// grown is what the window grew by for a window docked in it, which goes
// with that window and is not stored.
void StoreWindowRect(const std::string& name, const QWidget& window, int grown = 0);
// The placement rect stored as the Qt platform named reports it.
void StoreWindowRect(const std::string& name, TWindowRect rect, const QString& platform);
