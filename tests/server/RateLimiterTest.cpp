// The per-address request allowance: a burst, then the steady rate, each address on its own.
#include "RateLimiter.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace vortex {
namespace {

using namespace std::chrono_literals;

// The braces zero the port and every other field, so addresses built here differ only in what the
// text gives.
sockaddr_in6 V6(const char* text) {
    sockaddr_in6 a {};
    a.sin6_family = AF_INET6;
    inet_pton(AF_INET6, text, &a.sin6_addr);
    return a;
}

sockaddr_in V4(const char* text) {
    sockaddr_in a {};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, text, &a.sin_addr);
    return a;
}

// The pointer refers to the caller's own object, so that object must outlive every use of it.
const sockaddr* As(const auto& a) { return reinterpret_cast<const sockaddr*>(&a); }

TEST(RateLimiter, AllowsTheBurstThenTheSteadyRate) {
    RateLimiter limiter(2.0, 4.0);
    // Each call is handed its time, so refills can be checked exactly without sleeping.
    const auto t0 = RateLimiter::Clock::time_point{} + 1h;
    const std::string a = "client-a";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(limiter.AllowKey(a, t0)) << i;
    EXPECT_FALSE(limiter.AllowKey(a, t0));
    EXPECT_FALSE(limiter.AllowKey(a, t0 + 400ms));  // 0.8 of a request earned
    // At 2 requests a second, 500 ms earns exactly 1.0. This passes only if the refused call at
    // 400 ms kept the 0.8 already earned.
    EXPECT_TRUE(limiter.AllowKey(a, t0 + 500ms));
    EXPECT_FALSE(limiter.AllowKey(a, t0 + 500ms));
    // A long pause refills up to the burst, not beyond.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(limiter.AllowKey(a, t0 + 1h)) << i;
    EXPECT_FALSE(limiter.AllowKey(a, t0 + 1h));
    EXPECT_TRUE(limiter.AllowKey("client-b", t0 + 1h));
}

TEST(RateLimiter, CountsIpv6PerSlash64AndMappedIpv4AsIpv4) {
    const auto v4 = V4("203.0.113.7");
    const auto mapped = V6("::ffff:203.0.113.7");
    EXPECT_EQ(RateLimiter::KeyOf(As(v4)), RateLimiter::KeyOf(As(mapped)));
    // Both homes share the first four groups, 2001:db8:1:2, which make up the /64; the neighbour
    // differs in the fourth.
    const auto home1 = V6("2001:db8:1:2::10");
    const auto home2 = V6("2001:db8:1:2:ffff::1");
    const auto neighbour = V6("2001:db8:1:3::10");
    EXPECT_EQ(RateLimiter::KeyOf(As(home1)), RateLimiter::KeyOf(As(home2)));
    EXPECT_NE(RateLimiter::KeyOf(As(home1)), RateLimiter::KeyOf(As(neighbour)));

    RateLimiter limiter(1.0, 1.0);
    const auto now = RateLimiter::Clock::now();
    // With a burst of 1 and one shared instant, home1 spends the whole allowance that home2 would
    // need.
    EXPECT_TRUE(limiter.Allow(As(home1), now));
    EXPECT_FALSE(limiter.Allow(As(home2), now));
    EXPECT_TRUE(limiter.Allow(As(neighbour), now));
}

TEST(RateLimiter, RateZeroAllowsEverything) {
    RateLimiter limiter(0.0, 1.0);
    const auto now = RateLimiter::Clock::now();
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.AllowKey("a", now));
    // With rate zero, no address is remembered at all.
    EXPECT_EQ(limiter.Size(), 0u);
}

TEST(RateLimiter, RemembersABoundedNumberOfAddresses) {
    RateLimiter limiter(1.0, 2.0, 160);
    const auto t0 = RateLimiter::Clock::time_point{} + 1h;
    // All 5000 keys arrive at the same instant, so none has refilled when room must be made; the
    // bound has to hold even so.
    for (int i = 0; i < 5000; ++i) limiter.AllowKey("addr" + std::to_string(i), t0);
    EXPECT_LE(limiter.Size(), 160u);
    // An address that just spent its burst is among the remembered ones, still refused.
    limiter.AllowKey("busy", t0);
    limiter.AllowKey("busy", t0);
    // Had the key been forgotten between calls, it would start again with a full burst of 2 and be
    // allowed here.
    EXPECT_FALSE(limiter.AllowKey("busy", t0));
}

}  // namespace
}  // namespace vortex
