// The choose meat screen: the choose screens' shared tests (written in
// choose_bread_test.cpp) run with the meat screen's values: the plate rests
// at 0.8 and pulses to 0.87, the arrows are silent, the choice goes to
// g_iMeatIndex and the fry meat screen follows.
#include <gtest/gtest.h>

#include "ChooseMeatLayer.h"
#include "fryMeatLayer.h"
#include "support/ChooseScreenTest.h"

INSTANTIATE_TEST_SUITE_P(Meat, ChooseScreenTest,
                         ::testing::Values(ChooseScreenKind{
                             "meat", [] { SceneManager::getInstance()->enterChooseMeatScene(); },
                             [] { return g_iMeatIndex; },
                             [](testing_support::Harness& h) {
                               return game_test::screen<fryMeatLayer>(h) != nullptr;
                             },
                             0.8f, 0.87f, nullptr}),
                         [](const ::testing::TestParamInfo<ChooseScreenKind>& info) {
                           return std::string(info.param.name);
                         });
