// The generator writes only into the folders it is given: the data files
// into the output folder, the desktop icons and the review sheets into the
// folders named for them, and nothing beside or above any of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "data_files_test_support.h"

namespace {

namespace fs = std::filesystem;

// Every file below root, as a path relative to it.
std::set<std::string> FilesBelow(const std::string& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

bool StartsWith(const std::string& path, const std::string& folder) {
  return path.compare(0, folder.size() + 1, folder + "/") == 0;
}

TEST(DataGeneratorFolders, WritesOnlyIntoTheFoldersItIsGiven) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> folders;  // below the root, where files may appear
  };
  const Case cases[] = {
      {"data only", {}, {"out/data"}},
      {"icons and review sheets in named folders",
       {"--icons", "elsewhere/icons", "--review", "sheets"},
       {"out/data", "elsewhere/icons", "sheets"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioDir dir(false);  // the working directory: relative folders land below it
    ASSERT_EQ(RunGenerator("out/data", c.options), 0);
    std::set<std::string> seenFolders;
    for (const std::string& file : FilesBelow(dir.path)) {
      bool inside = false;
      for (const std::string& folder : c.folders) {
        if (StartsWith(file, folder)) inside = true, seenFolders.insert(folder);
      }
      EXPECT_TRUE(inside) << file << " was written outside the folders given";
    }
    EXPECT_EQ(seenFolders.size(), c.folders.size()) << "a folder given was left empty";
  }
}

TEST(DataGeneratorFolders, IconsAndReviewSheetsGoWhereNamed) {
  ScenarioDir dir(false);
  const std::string icons = dir.path + "/icons", review = dir.path + "/review";
  ASSERT_EQ(RunGenerator(dir.path + "/data", {"--icons", icons, "--review", review}), 0);
  for (int sizePx : {32, 48, 64, 128}) {
    const std::string png = ReadWholeFile(icons + "/glyfall-" + std::to_string(sizePx) + ".png");
    EXPECT_EQ(png.compare(0, 4, "\x89PNG"), 0) << sizePx;
  }
  EXPECT_FALSE(ReadWholeFile(review + "/images.png").empty());
  EXPECT_FALSE(ReadWholeFile(review + "/kvt.png").empty());
  // and no data file among them
  EXPECT_TRUE(ReadWholeFile(icons + "/font.24").empty());
  EXPECT_TRUE(ReadWholeFile(review + "/font.24").empty());
}

TEST(DataGeneratorFolders, RefusesUnknownOrIncompleteOptions) {
  ScenarioDir dir(false);
  const std::vector<std::string> bad[] = {{"--icons"}, {"--icons", ""}, {"--pictures", "x"}};
  for (const auto& options : bad) {
    EXPECT_EQ(RunGenerator("out", options), 2) << options[0];
  }
  EXPECT_TRUE(FilesBelow(dir.path).empty());
}

}  // namespace
