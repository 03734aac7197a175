#pragma once

namespace test_support {

// How many times this thread has called operator new so far: the difference over a stretch of
// frames is what those frames allocated.
long Allocations();

}  // namespace test_support
