// Running the generator again reproduces the committed content byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "support/content/ContentData.h"

using namespace contenttest;
namespace fs = std::filesystem;

namespace {

// The test runs the content generator into a temporary tree, then compares that tree with the
// committed one in both directions. Each side is first listed as a map from path relative to its
// root to full path, so files pair up by relative name wherever the trees lie. An optional prefix
// on that name limits what is compared.
std::map<std::string, std::string> filesUnder(const fs::path& root, const std::string& prefix) {
  std::map<std::string, std::string> files;
  if (!fs::exists(root)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    // The extra 1 drops the separator: under root "/a/docs", "/a/docs/content-x.md" becomes
    // "content-x.md".
    std::string rel = e.path().string().substr(root.string().size() + 1);
    if (rel.rfind(prefix, 0) == 0) files[rel] = e.path().string();
  }
  return files;
}

// Its only calls are compiled out when PLATTERY_CONTENT_TOOL is undefined, hence the attribute.
[[maybe_unused]] void expectSame(const fs::path& committed, const fs::path& fresh,
                                 const std::string& prefix) {
  auto want = filesUnder(committed, prefix), got = filesUnder(fresh, prefix);
  for (const auto& [rel, path] : want) {
    auto it = got.find(rel);
    if (it == got.end()) {
      ADD_FAILURE() << "not generated any more: " << rel;
      continue;
    }
    EXPECT_TRUE(readFile(path) == readFile(it->second))
        << "differs from the generator's output: " << rel;
  }
  for (const auto& [rel, path] : got)
    EXPECT_TRUE(want.count(rel)) << "generated but not committed: " << rel;
}

TEST(ContentRegeneration, GeneratorReproducesTheCommittedFiles) {
#ifndef PLATTERY_CONTENT_TOOL
  GTEST_SKIP() << "the content generator is not built (PLATTERY_CONTENT_TOOL=OFF)";
#else
  fs::path tmp = fs::temp_directory_path() / ("plattery-content-" + std::to_string(::getpid()));
  // Leftovers from an earlier process with the same id would count as generated files.
  fs::remove_all(tmp);
  // The log sits beside tmp because the shell opens it before the tool runs, when tmp does not
  // exist.
  std::string cmd = std::string("'") + PLATTERY_CONTENT_TOOL + "' --out '" +
                    (tmp / "resources").string() + "' --docs '" + (tmp / "docs").string() +
                    "' --icons '" + (tmp / "icons").string() + "' > '" + (tmp.string() + ".log") +
                    "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << readFile(tmp.string() + ".log");
  expectSame(fs::path(PLATTERY_SOURCE_DIR) / "resources", tmp / "resources", "");
  expectSame(fs::path(PLATTERY_SOURCE_DIR) / "docs", tmp / "docs", "content-");
  expectSame(fs::path(PLATTERY_SOURCE_DIR) / "platform/icons", tmp / "icons", "");
  fs::remove_all(tmp);
  fs::remove(tmp.string() + ".log");
#endif
}

}  // namespace
