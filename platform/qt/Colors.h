#pragma once
#include <QColor>

#include <cstdint>

// A colour as the windows name it: 0x00BBGGRR, or a system colour with the
// high bit set and the system colour index in the low byte.
using TColor = std::uint32_t;

enum : TColor {
  clBlack = 0x000000,
  clMaroon = 0x000080,
  clGreen = 0x008000,
  clOlive = 0x008080,
  clNavy = 0x800000,
  clPurple = 0x800080,
  clTeal = 0x808000,
  clGray = 0x808080,
  clSilver = 0xC0C0C0,
  clRed = 0x0000FF,
  clLime = 0x00FF00,
  clYellow = 0x00FFFF,
  clBlue = 0xFF0000,
  clFuchsia = 0xFF00FF,
  clAqua = 0xFFFF00,
  clWhite = 0xFFFFFF,
  clSystemColor = 0x80000000,
  clWindow = clSystemColor | 5,
  clWindowText = clSystemColor | 8,
  clHighlight = clSystemColor | 13,
  clBtnFace = clSystemColor | 15,
};

// A system colour is the application palette's where that contrasts at least
// 3:1 with every fixed colour the windows paint on it or with it, and Windows'
// standard value elsewhere. The windows pair system colours with fixed ones
// as Windows' standard scheme has them (black text on white, white on the
// highlight, red and navy on the window colour): a dark or high-contrast
// theme's own values would leave that text unreadable, a light theme's stay.
// Only what the program paints itself takes these colours; widgets the
// toolkit paints keep the theme.
QColor ToQColor(TColor color);
// A system colour's value in Windows' standard scheme, whatever the theme.
QColor StandardColor(TColor color);

// ink where it contrasts at least 3:1 with ground, else the nearest shade of
// it that does, as a plain colour.
TColor LegibleOn(TColor ink, TColor ground);
