// HOPVALE_SANITIZED: 1 in AddressSanitizer builds, where the long randomized tests run fewer
// rounds to stay within the suite's time budget.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define HOPVALE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOPVALE_SANITIZED 1
#endif
#endif
#ifndef HOPVALE_SANITIZED
#define HOPVALE_SANITIZED 0
#endif
