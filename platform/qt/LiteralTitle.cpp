/*
 * Doubles each "[*]" so Qt shows it as written.
 */
#include "LiteralTitle.h"

QString LiteralTitle(QString title) { return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")); }
