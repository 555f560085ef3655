/*
 * Feeds each reader its own seeds, which it must accept, and then the stored findings, which it
 * must merely survive.
 */
#include "support/shell/readers.h"

#include <filesystem>

namespace {

class EveryReader : public testing::TestWithParam<std::size_t> {};

// Without sound seeds the fuzzer would only ever try a reader's first refusal.
TEST_P(EveryReader, TakesItsSeedsAndSurvivesWhatOnceBrokeIt) {
    const Reader& reader = readers()[GetParam()];
    ReaderBench bench(reader);
    const std::vector<std::string> seeds = bench.seeds();
    // Without seeds the loop would pass and prove nothing.
    ASSERT_FALSE(seeds.empty());
    for (const std::string& seed : seeds)
        EXPECT_TRUE(bench.feed(seed)) << seed.substr(0, 200);

    const std::string findings = source_path("tests/fuzz/findings/" + std::string(reader.name));
    // A reader may have no folder of findings. What feed() returns for a finding is ignored, since
    // refusing it is fine.
    if (std::filesystem::exists(findings))
        for (const std::string& name : list_files(findings))
            bench.feed(read_file(findings + '/' + name));
}

// The readers' names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Damage, EveryReader, testing::Range<std::size_t>(0, readers().size()),
                         [](const auto& test) { return std::string(readers()[test.param].name); });

} // namespace
