// Holds each client address to a steady request rate with room for a short burst (a token bucket
// per address). IPv6 clients are counted per /64 network, since one home or phone usually owns a
// whole /64 and could otherwise step around the limit. The table of addresses is bounded: idle
// addresses are forgotten first. Safe to use from every worker thread.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

struct sockaddr;

namespace vortex {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    /// ratePerSecond: requests allowed per second and address, 0 turns the limit off;
    /// burst: requests an address may send at once; maxAddresses: addresses remembered at most.
    RateLimiter(double ratePerSecond, double burst, std::size_t maxAddresses = 100000);

    /// True when the client may send a request now; takes one request from its allowance.
    bool Allow(const sockaddr* client, Clock::time_point now = Clock::now());

    /// The same for an address given as the key bytes of Allow (tests, other transports).
    bool AllowKey(const std::string& key, Clock::time_point now);

    /// The bucket key of a client address: 4 bytes for IPv4 (also IPv4-mapped IPv6), the first
    /// 8 bytes for IPv6; empty for other families.
    static std::string KeyOf(const sockaddr* client);

    /// Addresses currently remembered.
    std::size_t Size() const;

private:
    struct Bucket {
        double tokens = 0.0;
        Clock::time_point last;
    };
    struct Shard {
        mutable std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };
    static constexpr std::size_t kShards = 16;

    // Drops the buckets that have refilled completely: forgetting them changes nothing.
    void ForgetIdle(Shard& shard, Clock::time_point now);

    double rate_;
    double burst_;
    std::size_t maxPerShard_;
    std::array<Shard, kShards> shards_;
};

}  // namespace vortex
