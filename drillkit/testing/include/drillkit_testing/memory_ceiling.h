#pragma once
// Whether a ceiling on a process's memory (setrlimit, prlimit) measures the program under test.
// AddressSanitizer reserves terabytes of address space for its shadow and maps its allocator's
// regions up front, so in a sanitized build such a process fails before the code under test
// runs; the tests of reading in little memory skip there and hold in every other build.

namespace drillkit_testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool memory_ceilings_apply = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool memory_ceilings_apply = false;
#else
inline constexpr bool memory_ceilings_apply = true;
#endif
#else
inline constexpr bool memory_ceilings_apply = true;
#endif

}  // namespace drillkit_testing

// The first statement of a test that runs its code under a memory ceiling.
#define SKIP_WHERE_MEMORY_CEILINGS_DO_NOT_APPLY() \
  if (!drillkit_testing::memory_ceilings_apply)   \
  GTEST_SKIP() << "a sanitized build maps more memory than the ceiling allows"
