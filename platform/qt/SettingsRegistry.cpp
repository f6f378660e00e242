/*
 * Stores binary values in QSettings as a registry replacement and packs window placements as
 * arrays of little-endian 32-bit numbers. Every read and write goes through Registry(), so a store
 * installed by a test receives them in place of the settings file. Each call opens its own
 * QSettings object on the same organisation and application.
 */
#include "SettingsRegistry.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QtEndian>

#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "WindowReach.h"

namespace {

QString GroupOf(const std::string& key) {
  // Backslashes become slashes, so "SOFTWARE\Ostrel\Corvane" turns into nested groups.
  return QString::fromStdString(key).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The stored spelling of a value name, found without regard to letter case.
std::optional<QString> StoredName(QSettings& settings, const std::string& name) {
  const QString wanted = QString::fromStdString(name);
  // A linear scan of the group's keys; the first one that matches regardless of case is returned.
  for (const QString& stored : settings.childKeys())
    if (stored.compare(wanted, Qt::CaseInsensitive) == 0) return stored;
  return std::nullopt;
}

// Null selects the program's own store.
TRegistryStore* installed = nullptr;

// A placement value: its numbers one after the other, each signed 32-bit
// little-endian.
bool ReadNumbers(const std::string& name, std::span<std::int32_t> numbers) {
  // 4 bytes per number: 16 for a plain rect, 20 with the maximised flag.
  std::vector<unsigned char> bytes(numbers.size_bytes());
  if (!Registry().ReadBinary(RegistryKey, name, bytes.data(), bytes.size())) return false;
  qFromLittleEndian<std::int32_t>(bytes.data(), static_cast<qsizetype>(numbers.size()), numbers.data());
  return true;
}

bool WriteNumbers(const std::string& name, std::span<const std::int32_t> numbers) {
  std::vector<unsigned char> bytes(numbers.size_bytes());
  qToLittleEndian<std::int32_t>(numbers.data(), static_cast<qsizetype>(numbers.size()), bytes.data());
  return Registry().WriteBinary(RegistryKey, name, bytes.data(), bytes.size());
}

}  // namespace

bool TSettingsRegistry::ReadBinary(const std::string& key, const std::string& name, void* data, std::size_t size) {
  QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Corvane"));
  settings.beginGroup(GroupOf(key));
  const std::optional<QString> stored = StoredName(settings, name);
  if (!stored) return false;
  // A text or number in place of the binary value is no value of any size.
  const QVariant value = settings.value(*stored);
  if (value.typeId() != QMetaType::QByteArray) return false;
  const QByteArray bytes = value.toByteArray();
  // The size must match exactly, so a 16-byte value read as 5 numbers fails and leaves data
  // untouched.
  if (static_cast<std::size_t>(bytes.size()) != size) return false;
  std::memcpy(data, bytes.constData(), size);
  return true;
}

bool TSettingsRegistry::WriteBinary(const std::string& key, const std::string& name, const void* data,
                                    std::size_t size) {
  QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Corvane"));
  settings.beginGroup(GroupOf(key));
  // An existing spelling is overwritten rather than a second key added that differs only in case.
  const QString stored = StoredName(settings, name).value_or(QString::fromStdString(name));
  settings.setValue(stored, QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)));
  // Syncing first makes status report whether the write reached the file.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

bool TSettingsRegistry::ValueExists(const std::string& key, const std::string& name) {
  QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Corvane"));
  settings.beginGroup(GroupOf(key));
  return StoredName(settings, name).has_value();
}

TRegistryStore& Registry() {
  // Built on first use and kept for the life of the program.
  static TSettingsRegistry own;
  return installed ? *installed : own;
}

void SetRegistry(TRegistryStore* store) { installed = store; }

bool ReadWindowRect(const std::string& name, TWindowRect& rect) {
  std::array<std::int32_t, 4> numbers;
  if (!ReadNumbers(name, numbers)) return false;
  rect = TWindowRect{numbers[0], numbers[1], numbers[2], numbers[3]};
  return true;
}

bool WriteWindowRect(const std::string& name, const TWindowRect& rect) {
  return WriteNumbers(name, std::array{rect.Left, rect.Top, rect.Width, rect.Height});
}

bool ReadWindowRect(const std::string& name, TWindowRect& rect, bool& maximised) {
  std::array<std::int32_t, 5> numbers;
  if (!ReadNumbers(name, numbers)) return false;
  rect = TWindowRect{numbers[0], numbers[1], numbers[2], numbers[3]};
  maximised = numbers[4] != 0;
  return true;
}

bool WriteWindowRect(const std::string& name, const TWindowRect& rect, bool maximised) {
  // The flag is stored as 1 or 0 in the fifth slot.
  return WriteNumbers(name, std::array{rect.Left, rect.Top, rect.Width, rect.Height, std::int32_t{maximised}});
}

void RestoreWindowRect(const std::string& name, QWidget& window) {
  TWindowRect rect;
  if (!ReadWindowRect(name, rect)) return;
  // Without a stored value the window keeps its current geometry.
  PlaceOnScreen(window, QPoint(rect.Left, rect.Top), QSize(rect.Width, rect.Height));
}

void StoreWindowRect(const std::string& name, const QWidget& window, int grown) {
  // The height docked in is taken off before storing: a 600-pixel window that grew by 150 is
  // stored as 450.
  StoreWindowRect(name, TWindowRect{window.x(), window.y(), window.width(), window.height() - grown},
                  QGuiApplication::platformName());
}

void StoreWindowRect(const std::string& name, TWindowRect rect, const QString& platform) {
  TWindowRect stored;
  // On Wayland the previously stored Left and Top are kept. With no earlier value, Qt's reported
  // position is written.
  if (platform.startsWith(QLatin1String("wayland")) && ReadWindowRect(name, stored)) {
    rect.Left = stored.Left;
    rect.Top = stored.Top;
  }
  // A failed write is not reported.
  WriteWindowRect(name, rect);
}
