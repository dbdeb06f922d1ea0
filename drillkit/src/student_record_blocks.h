#pragma once
// How many records of the class file its readers take at a time.

#include <cstddef>

namespace drillkit {

// Records are read 2048 at a time (108 KiB): few reads for a large file, and a block that stays
// in the processor's cache while its names are compared. Blocks from 27 KiB to 4 MiB searched
// 100,000 records in the same time give or take a twentieth of a millisecond.
inline constexpr std::size_t student_records_per_block = 2048;

}  // namespace drillkit
