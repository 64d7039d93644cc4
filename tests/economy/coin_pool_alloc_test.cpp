// The flying coins allocate nothing: counted by replacing operator new in this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "wallet_fixture.h"

// The replacement allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
}

// Every plain form is replaced, so each allocation and its release meet in malloc and free (the
// sanitizer build checks that they pair).
namespace {
void* counted(std::size_t n) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
} // namespace

void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace pp::test {
namespace {

TEST(CoinPool, AGainOf500WithAFullPoolAllocatesNothingWhileItFlies) {
    Wallet w;
    w.h.frames(1);
    // A first flight lets the engine's shared buffers (tweens, the draw list) grow to hold the coins.
    ASSERT_TRUE(w.wallet->AddCoin(500, {0, -3}));
    w.settle();
    ASSERT_EQ(w.wallet->idle(), CoinAnim::PoolSize);

    ASSERT_TRUE(w.wallet->AddCoin(500, {0, -3}));
    long before = allocations.load();
    w.h.seconds(0.12);
    ASSERT_EQ(w.wallet->flying(), 50);
    w.settle();
    long during = allocations.load() - before;
    EXPECT_EQ(w.wallet->Coins(), 2000);
    EXPECT_EQ(during, 0) << "heap allocations while 50 coins flew and landed";
}

} // namespace
} // namespace pp::test
