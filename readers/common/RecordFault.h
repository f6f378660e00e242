#pragma once
// Raised inside a reader for anything it cannot accept in the record being
// read: a read past the end of the file, a value out of range, a table that is
// full. The reader's Parse turns it into the error record of that record.
struct TRecordFault {};
