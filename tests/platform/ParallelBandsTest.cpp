// The parallel loop helper: every index runs exactly once, bands keep their grain, and the
// thread cap holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "parallel/ParallelBands.h"

namespace {

// Restores the default thread count whatever a test capped it to.
class ParallelBandsTest : public testing::Test {
protected:
    void TearDown() override { parallel::SetThreads(0); }
};

struct BandsCase {
    const char* name;
    int count;
    int grain;
    int threads;  // 0: the default
};

void PrintTo(const BandsCase& c, std::ostream* os) { *os << c.name; }

class BandsCoverage : public ParallelBandsTest, public testing::WithParamInterface<BandsCase> {};

TEST_P(BandsCoverage, EveryIndexOnceInBandsOfTheGrain) {
    const BandsCase& c = GetParam();
    parallel::SetThreads(c.threads);
    std::vector<std::atomic<int>> hits(static_cast<size_t>(std::max(c.count, 0)));
    std::mutex bandsLock;
    std::vector<std::pair<int, int>> bands;
    parallel::ParallelBands(c.count, c.grain, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) ++hits[static_cast<size_t>(i)];
        const std::lock_guard<std::mutex> hold(bandsLock);
        bands.emplace_back(begin, end);
    });
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(hits[static_cast<size_t>(i)], 1) << "index " << i;
    if (c.count <= 0) {
        EXPECT_TRUE(bands.empty());
        return;
    }
    const int smallest = std::min(c.count, std::max(c.grain, 1));
    for (const auto& [begin, end] : bands) {
        EXPECT_GE(end - begin, smallest) << "band " << begin << ".." << end;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BandsCoverage,
    testing::Values(BandsCase{"Empty", 0, 1, 0}, BandsCase{"Negative", -5, 1, 0},
                    BandsCase{"OneIndex", 1, 16, 0}, BandsCase{"FewerThanGrain", 7, 16, 0},
                    BandsCase{"GrainPlusOne", 17, 16, 0}, BandsCase{"ManyRows", 1001, 16, 0},
                    BandsCase{"GrainOne", 64, 1, 0}, BandsCase{"GrainZero", 33, 0, 0},
                    BandsCase{"OneThread", 1000, 1, 1}, BandsCase{"TwoThreads", 1000, 3, 2}),
    [](const testing::TestParamInfo<BandsCase>& info) { return std::string(info.param.name); });

TEST_F(ParallelBandsTest, CapOfOneRunsEverythingOnTheCallingThread) {
    parallel::SetThreads(1);
    EXPECT_EQ(parallel::Threads(), 1);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    parallel::ParallelBands(10000, 1, [&](int, int) {
        if (std::this_thread::get_id() != caller) ++elsewhere;
    });
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(ParallelBandsTest, CapIsReportedAndZeroRestoresTheDefault) {
    const int byDefault = parallel::Threads();
    EXPECT_GE(byDefault, 1);
    parallel::SetThreads(2);
    EXPECT_EQ(parallel::Threads(), 2);
    parallel::SetThreads(0);
    EXPECT_EQ(parallel::Threads(), byDefault);
}

}  // namespace
