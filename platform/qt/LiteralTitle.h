#pragma once
#include <QString>

// A window title made of a name from a file or from the target, to be shown
// as it is: Qt takes "[*]" in a title for the place of the modified mark and
// leaves it out, unless it is doubled.
QString LiteralTitle(QString title);
