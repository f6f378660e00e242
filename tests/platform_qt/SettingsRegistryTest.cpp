/*
 * Tests for TSettingsRegistry, which keeps binary values in QSettings for "Ostrel"/"Corvane" under
 * the group "SOFTWARE/Ostrel/Corvane". Each fixture test clears those settings first, so it starts
 * with nothing stored. The tests check that value names match whatever their letter case, and that
 * a read of a missing value or of another size fails and leaves the buffer alone. They check that
 * WriteWindowRect keeps a rectangle as four little-endian 32-bit integers and that ReadWindowRect
 * gives it back, and that StoreWindowRect keeps a stored position on a platform that reports none.
 * They also check that SetRegistry decides which store the window functions use.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <string>

#include "GuiTestApplication.h"
#include "MemoryRegistry.h"
#include "SettingsRegistry.h"

namespace {

class SettingsRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what earlier tests or runs left behind, since a temporary QSettings writes to the
    // same place Store reads.
    QSettings(QStringLiteral("Ostrel"), QStringLiteral("Corvane")).clear();
  }
  TSettingsRegistry Store;
};

TEST_F(SettingsRegistryTest, ValueNamesMatchWithoutRegardToCase) {
  const std::uint8_t written[4] = {1, 2, 3, 4};
  ASSERT_TRUE(Store.WriteBinary(RegistryKey, "Registers", written, sizeof written));
  std::uint8_t read[4] = {};
  EXPECT_TRUE(Store.ReadBinary(RegistryKey, "registers", read, sizeof read));
  EXPECT_EQ(std::memcmp(read, written, sizeof read), 0);
  EXPECT_TRUE(Store.ValueExists(RegistryKey, "REGISTERS"));

  // Writing under another spelling replaces the value instead of adding one.
  const std::uint8_t again[4] = {9, 9, 9, 9};
  // "SREGISTERS" ends in the same letters but is a distinct name, so the whole name must match.
  ASSERT_TRUE(Store.WriteBinary(RegistryKey, "SREGISTERS", again, sizeof again));
  ASSERT_TRUE(Store.WriteBinary(RegistryKey, "rEgIsTeRs", again, sizeof again));
  QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Corvane"));
  settings.beginGroup(QStringLiteral("SOFTWARE/Ostrel/Corvane"));
  // Only two keys exist, and the first spelling "Registers" is kept although the last write used
  // "rEgIsTeRs".
  EXPECT_EQ(settings.childKeys(), QStringList({QStringLiteral("Registers"), QStringLiteral("SREGISTERS")}));
  EXPECT_TRUE(Store.ReadBinary(RegistryKey, "Registers", read, sizeof read));
  EXPECT_EQ(read[0], 9);
}

TEST_F(SettingsRegistryTest, MissingValueOrOtherSizeIsNotRead) {
  std::uint8_t buffer[16];
  std::memset(buffer, 0xAA, sizeof buffer);
  // The size passed is the smaller of 20 and the buffer's 16 bytes, so this is 16.
  EXPECT_FALSE(Store.ReadBinary(RegistryKey, "Cpu", buffer, 20 > sizeof buffer ? sizeof buffer : 20));
  EXPECT_FALSE(Store.ValueExists(RegistryKey, "Cpu"));
  const std::uint8_t twenty[20] = {};
  ASSERT_TRUE(Store.WriteBinary(RegistryKey, "Registers", twenty, sizeof twenty));
  // Twenty bytes are stored, so a 16-byte read fails instead of taking part of the value.
  EXPECT_FALSE(Store.ReadBinary(RegistryKey, "Registers", buffer, sizeof buffer));
  // A failed read leaves the 0xAA fill in place.
  EXPECT_EQ(buffer[0], 0xAA);
  // Another key keeps its own values.
  EXPECT_FALSE(Store.ValueExists("SOFTWARE\\Ostrel\\Other", "Registers"));
}

TEST_F(SettingsRegistryTest, WindowGeometrySurvivesARunAsSixteenLittleEndianBytes) {
  QWidget window;
  window.setGeometry(-20, 35, 300, 200);
  const TWindowRect saved{window.x(), window.y(), window.width(), window.height()};
  ASSERT_TRUE(WriteWindowRect("Watches", saved));

  std::uint8_t raw[16];
  ASSERT_TRUE(Registry().ReadBinary(RegistryKey, "watches", raw, sizeof raw));
  // -20 is 0xFFFFFFEC, so EC FF FF FF; 300 is 0x12C, so 2C 01 00 00; 200 is C8 00 00 00.
  const std::uint8_t expected[16] = {0xEC, 0xFF, 0xFF, 0xFF, 35, 0, 0, 0, 0x2C, 1, 0, 0, 200, 0, 0, 0};
  EXPECT_EQ(std::memcmp(raw, expected, sizeof raw), 0);

  TWindowRect restored;
  ASSERT_TRUE(ReadWindowRect("WATCHES", restored));
  QWidget reopened;
  reopened.setGeometry(restored.Left, restored.Top, restored.Width, restored.Height);
  EXPECT_EQ(reopened.geometry(), QRect(-20, 35, 300, 200));
}

struct TPositionCase {
  const char* Platform;
  bool Stored;  // a placement from an earlier run
  QRect Expected;
};

// A window whose position the platform does not report keeps the stored one.
TEST(StoredPosition, IsKeptWhereThePlatformReportsNone) {
  const TPositionCase cases[] = {
      {"xcb", true, {40, 50, 300, 200}},
      {"wayland-egl", true, {500, 400, 300, 200}},
      {"wayland", false, {40, 50, 300, 200}},  // none to keep
  };
  for (const TPositionCase& c : cases) {
    SCOPED_TRACE(std::string(c.Platform) + (c.Stored ? ", stored" : ""));
    // Installs itself as the registry for one pass of the loop, so each case starts with nothing
    // stored.
    TMemoryRegistry registry;
    if (c.Stored) {
      // Stores {500, 400, 100, 100} before StoreWindowRect runs. On "wayland-egl" the expected
      // result keeps 500, 400 but takes the new size 300 x 200, while "xcb" takes 40, 50 as well.
      ASSERT_TRUE(WriteWindowRect("Registers", TWindowRect{500, 400, 100, 100}));
    }
    StoreWindowRect("Registers", TWindowRect{40, 50, 300, 200}, QString::fromLatin1(c.Platform));
    TWindowRect stored;
    ASSERT_TRUE(ReadWindowRect("Registers", stored));
    EXPECT_EQ(QRect(stored.Left, stored.Top, stored.Width, stored.Height), c.Expected);
  }
}

class MemoryStore : public TRegistryStore {
 public:
  int Reads = 0;
  // The comma operator counts the call and then fails it, so every read through this store fails.
  bool ReadBinary(const std::string&, const std::string&, void*, std::size_t) override { return ++Reads, false; }
  bool WriteBinary(const std::string&, const std::string&, const void*, std::size_t) override { return true; }
  bool ValueExists(const std::string&, const std::string&) override { return false; }
};

TEST_F(SettingsRegistryTest, AnInstalledStoreTakesThePlaceOfTheProgramsOwn) {
  MemoryStore store;
  SetRegistry(&store);
  TWindowRect rect;
  // Fails because the installed store refuses every read.
  EXPECT_FALSE(ReadWindowRect("Trace", rect));
  // Exactly one read shows that ReadWindowRect went through the installed store.
  EXPECT_EQ(store.Reads, 1);
  SetRegistry(nullptr);
  // After SetRegistry(nullptr), Registry() must no longer return the test's store, which is
  // destroyed when the test ends.
  EXPECT_EQ(&Registry() == &store, false);
}

}  // namespace
