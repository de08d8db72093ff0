#pragma once

namespace VideoTests {

// The heap allocations of the calling thread between the two calls: malloc, calloc and
// realloc, which operator new and Qt's containers go through as well. The test program
// replaces those three for this, or hooks into a sanitizer's, so one source does it for all
// its tests.
void startCountingAllocations();
long stopCountingAllocations();

} // namespace VideoTests
