// Each fuzz target fed its seeds through its own entry, as the fuzzer calls it: a valid seed is
// read to its end with nothing named as damaged on the way. A target whose reader lacks what the
// program gives it, or whose input is not the shape its reader reads, stops at its first line
// and fuzzes nothing; here it fails.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include "captured_diagnostics.h"
#include "fuzz_app.h"
#include "fuzz_target.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path fuzzFolder = fs::path(MOSSYARD_SOURCE_DIR) / "fuzz";

// The targets, one a file of the fuzz folder.
std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(fuzzFolder))
        if (file.path().extension() == ".cpp") names.push_back(file.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The crafted archives, each damaged in one way, seed the archive target and are refused.
bool crafted(const std::string& target, const fs::path& seed) {
    return target == "archive" && fs::exists(fuzzFolder / "corpus" / "archive" / seed.filename());
}

class FuzzTargets : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(FuzzTargets, ReadEachValidSeedToItsEnd) {
    const std::string target = GetParam();
    const fuzz::Entry entry = fuzz::Target::find(target);
    ASSERT_TRUE(entry) << "fuzz/" << target << ".cpp registers no entry under its name";
    TempFolder seeds;
    const std::string command = "bash '" + (fuzzFolder / "seeds.sh").string() +
                                "' '" MOSSYARD_BINARY_DIR "/bin/game.dat' '" + seeds.path() + "' " + target;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    fuzz::startApp();
    int valid = 0, refused = 0;
    for (const auto& file : fs::directory_iterator(seeds.file(target))) {
        const std::string bytes = bytesOf(file.path());
        beginDiagnostics();
        const bool whole = entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const std::string said = printedDiagnostics();
        endDiagnostics();
        if (crafted(target, file.path())) {
            EXPECT_FALSE(whole) << file.path().filename() << " is damaged, yet read whole";
            ++refused;
            continue;
        }
        EXPECT_TRUE(whole) << file.path().filename() << " stopped short of its end";
        EXPECT_EQ(said, "") << file.path().filename();
        ++valid;
    }
    EXPECT_GT(valid, 0) << "no valid seed";
    if (target == "archive") {
        EXPECT_GT(refused, 0) << "no crafted archive";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, FuzzTargets, ::testing::ValuesIn(targetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
