// Whether this test program was built with AddressSanitizer: soaks play
// fewer games under it, and leave memory growth to its exit leak check.
#pragma once

namespace quarvelo::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace quarvelo::test
