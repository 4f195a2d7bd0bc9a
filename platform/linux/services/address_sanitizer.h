// ORX_ADDRESS_SANITIZER is defined in a build with AddressSanitizer, whichever compiler
// made it: GCC says so with __SANITIZE_ADDRESS__, clang through __has_feature. Code that
// runs where the sanitizer's leak check cannot (inside the seccomp filter), or whose
// behaviour the sanitizer changes (no core dumps), asks this.
#ifndef ORX_PLATFORM_LINUX_SERVICES_ADDRESS_SANITIZER_H
#define ORX_PLATFORM_LINUX_SERVICES_ADDRESS_SANITIZER_H

#if defined(__SANITIZE_ADDRESS__)
#define ORX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORX_ADDRESS_SANITIZER 1
#endif
#endif

#endif  // ORX_PLATFORM_LINUX_SERVICES_ADDRESS_SANITIZER_H
