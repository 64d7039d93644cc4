#pragma once
// PP_ASSERT(condition, what): a contract check for programmer errors (a dead weak handle
// dereferenced, a class-wide reference used before it is set). In debug builds a failed check
// prints where and what, then aborts, so the fault shows at its cause; release builds compile it
// away, condition included. Bad saved data and bad content are not programmer errors: they keep
// their tolerant, logged paths.
#ifdef NDEBUG
#define PP_ASSERT(condition, what) static_cast<void>(0)
#else
#define PP_ASSERT(condition, what)                                                                           \
    ((condition) ? static_cast<void>(0) : ::pp::assertionFailed(#condition, what, __FILE__, __LINE__))
#endif

namespace pp {

[[noreturn]] void assertionFailed(const char* condition, const char* what, const char* file, int line);

} // namespace pp
