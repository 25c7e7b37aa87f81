// The same sources give the same bytes: the generator run twice into two
// fresh folders writes identical files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data_files_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFilesReproducible, TwoRunsWriteTheSameBytes) {
  ScenarioDir dir(false);
  const std::string first = dir.path + "/one/data", second = dir.path + "/two/data";
  ASSERT_EQ(RunGenerator(first), 0);
  ASSERT_EQ(RunGenerator(second), 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(first)) {
    const std::string name = entry.path().filename().string();
    const std::string a = ReadWholeFile(entry.path().string());
    const std::string b = ReadWholeFile(second + "/" + name);
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_TRUE(a == b) << name << " differs between two runs";
    ++files;
  }
  EXPECT_EQ(files, static_cast<int>(
                       std::distance(fs::directory_iterator(second), fs::directory_iterator())));
  // and the build's own files are the same too
  for (const std::string& name : GeneratedDataFiles()) {
    EXPECT_TRUE(ReadWholeFile(first + "/" + name) == GeneratedFile(name)) << name;
  }
}

}  // namespace
