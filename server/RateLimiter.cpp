// Token buckets per client address, in shards so that worker threads rarely meet on one lock.
#include "RateLimiter.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <netinet/in.h>
#include <sys/socket.h>

namespace vortex {

// Lets a call through when its client's bucket holds a whole token, and takes that token. Allow
// turns the address into a key of raw bytes; AllowKey hashes it to a shard and refills and takes
// under that shard's mutex. A burst below 1 is raised to 1, since a bucket capped lower could
// never pay for a call.
RateLimiter::RateLimiter(double ratePerSecond, double burst, std::size_t maxAddresses)
    : rate_(ratePerSecond), burst_(std::max(1.0, burst)), maxPerShard_(std::max<std::size_t>(1, maxAddresses / kShards)) {}

std::string RateLimiter::KeyOf(const sockaddr* client) {
    if (!client) return {};
    if (client->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(client);
        return std::string(reinterpret_cast<const char*>(&v4->sin_addr), 4);
    }
    if (client->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(client);
        const auto* bytes = reinterpret_cast<const char*>(&v6->sin6_addr);
        // An IPv4 client on a dual-stack socket counts as that IPv4 address.
        if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) return std::string(bytes + 12, 4);
        // Only the first 8 bytes count, so all addresses of one /64 network share a bucket.
        return std::string(bytes, 8);
    }
    return {};
}

bool RateLimiter::Allow(const sockaddr* client, Clock::time_point now) {
    if (rate_ <= 0.0) return true;
    return AllowKey(KeyOf(client), now);
}

bool RateLimiter::AllowKey(const std::string& key, Clock::time_point now) {
    if (rate_ <= 0.0) return true;
    Shard& shard = shards_[std::hash<std::string>{}(key) % kShards];
    std::lock_guard lock(shard.mutex);
    auto it = shard.buckets.find(key);
    if (it == shard.buckets.end()) {
        if (shard.buckets.size() >= maxPerShard_) ForgetIdle(shard, now);
        // Still full of busy addresses: the oldest caller loses its history, never the newcomer.
        if (shard.buckets.size() >= maxPerShard_) {
            auto oldest = std::min_element(shard.buckets.begin(), shard.buckets.end(),
                                           [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
            shard.buckets.erase(oldest);
        }
        it = shard.buckets.emplace(key, Bucket{burst_, now}).first;
    }
    Bucket& bucket = it->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
    // A now older than last, possible when threads reach the lock out of order, adds nothing and
    // leaves last alone, so no time is credited twice.
    if (elapsed > 0.0) {
        bucket.tokens = std::min(burst_, bucket.tokens + elapsed * rate_);
        bucket.last = now;
    }
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

// Needs the shard's mutex held and rate_ above 0. Dropping a bucket that would be full by now
// changes no answer, as a new one starts full: with burst 10 and rate 2, 4 tokens and 3 idle
// seconds make 10.
void RateLimiter::ForgetIdle(Shard& shard, Clock::time_point now) {
    const double refill = burst_ / rate_;
    std::erase_if(shard.buckets, [&](const auto& entry) {
        const Bucket& b = entry.second;
        return b.tokens + std::chrono::duration<double>(now - b.last).count() * rate_ >= burst_ ||
               std::chrono::duration<double>(now - b.last).count() >= refill;
    });
}

std::size_t RateLimiter::Size() const {
    std::size_t total = 0;
    for (const Shard& shard : shards_) {
        // Shards are locked in turn, so the total can mix different moments.
        std::lock_guard lock(shard.mutex);
        total += shard.buckets.size();
    }
    return total;
}

}  // namespace vortex
