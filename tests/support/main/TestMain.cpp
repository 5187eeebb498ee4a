// The main of every test binary: GoogleTest with one engine context a test,
// made before its fixture and destroyed after it, so no test sees what the
// one before it left in the engine. Fixtures that boot the game nest a
// context of their own inside it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Context.h"

namespace {

class ContextPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    context_ = std::make_unique<engine::Context>();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { context_.reset(); }
  std::unique_ptr<engine::Context> context_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ContextPerTest());
  return RUN_ALL_TESTS();
}
