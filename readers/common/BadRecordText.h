#pragma once
// The text of the error record that both readers give for a record they cannot
// handle: its file offset and the 32 bytes from there, 16 a line.
#include <string>

#include "CheckedInput.h"

std::string BadRecordText(TCheckedInput& input, long recordStart);
