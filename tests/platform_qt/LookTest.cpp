/*
 * Checks colour conversion, the fixed font's cell size and the message boxes. ToQColor is tried on
 * plain colour values and, under a theme guard, on system colour constants. The message box test
 * installs the program's handler and reads each box from a timer inside its modal loop, then
 * presses a button.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include "Colors.h"
#include "FixedFont.h"
#include "GuiTestApplication.h"
#include "MessageBox.h"
#include "MessageBoxes.h"
#include "ShownText.h"
#include "Themes.h"

namespace {

TEST(Colors, PlainColoursAreBlueGreenRedFromTheHighByteDown) {
  // The low byte is red, so 0xFFDFB5 gives red 0xB5, green 0xDF and blue 0xFF.
  EXPECT_EQ(ToQColor(0xFFDFB5), QColor(0xB5, 0xDF, 0xFF));
  EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(clSilver), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(ToQColor(0x00123456), QColor(0x56, 0x34, 0x12));
}

TEST(Colors, ALightThemeKeepsItsOwnSystemColours) {
  const QPalette palette = Themes[0].Palette();
  const TThemeGuard themed(palette);
  EXPECT_EQ(ToQColor(clHighlight), palette.color(QPalette::Highlight));
  // 0x8000000D gives the same colour as clHighlight.
  EXPECT_EQ(ToQColor(0x8000000D), palette.color(QPalette::Highlight));
  EXPECT_EQ(ToQColor(clBtnFace), palette.color(QPalette::Button));
  EXPECT_EQ(ToQColor(clWindowText), palette.color(QPalette::Text));
  EXPECT_EQ(ToQColor(clWindow), palette.color(QPalette::Base));
}

TEST(FixedFont, CellIsEightByFifteenPixels) {
  const QFontMetrics metrics(FixedFont());
  EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('M')), FixedFontCellWidth);
  // Narrow and wide letters take the same advance, eight cells for eight characters.
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiiiWWWW")), 8 * FixedFontCellWidth);
  EXPECT_EQ(metrics.height(), FixedFontCellHeight);
}

struct BoxCase {
  const char* Text;  // a typed value or a file name in it shows as typed, never as markup
  unsigned Flags;
  QMessageBox::Icon Icon;
  QMessageBox::StandardButton Press;
  int Result;
};

TEST(MessageBoxes, CaptionTextIconAndButtonsAreThoseAskedFor) {
  // The handler InstallMessageBoxes puts in goes again with this guard.
  const TMessageBoxHook::TGuard installed(MessageBoxHook(), nullptr);
  InstallMessageBoxes();
  const BoxCase cases[] = {
      {"Incompatible firmware version !", MB_OK | MB_ICONSTOP, QMessageBox::Critical, QMessageBox::Ok, IDOK},
      {"'<b>x</b>' is not a valid integer value", MB_OK | MB_ICONWARNING, QMessageBox::Warning, QMessageBox::Ok,
       IDOK},
      {"<DD><0D>A", MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::No, IDNO},
      {"Incompatible firmware version !", MB_YESNOCANCEL | MB_ICONINFORMATION, QMessageBox::Information,
       QMessageBox::Cancel, IDCANCEL},
      {"Incompatible firmware version !", MB_OKCANCEL, QMessageBox::NoIcon, QMessageBox::Cancel, IDCANCEL},
  };
  for (const BoxCase& c : cases) {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The timer fires inside MessageBox's modal loop. It reads the box's caption, its text and its
    // icon into the locals, then presses the button the case names.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_NE(label, nullptr);
      text = ShownText(*label);
      icon = box->icon();
      box->button(c.Press)->click();
    });
    // MessageBox returns the ID that matches the button pressed.
    EXPECT_EQ(MessageBox(c.Text, "FATAL ERROR", c.Flags), c.Result);
    EXPECT_EQ(caption, QStringLiteral("FATAL ERROR"));
    EXPECT_EQ(text.toStdString(), c.Text);
    EXPECT_EQ(icon, c.Icon);
  }
}

}  // namespace
