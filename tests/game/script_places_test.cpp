// A script's place kept to an edge lands where the screen adapter puts a
// button kept to that edge, on every frame shape, and the script runner
// hands its hook that point on the running frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdapterScreen.h"
#include "engine/nodes/Node.h"
#include "platform/desktop/Script.h"
#include "platform/shell/AppFactory.h"
#include "support/GameTestSupport.h"

using engine::Node;
using engine::Size;
using engine::Vec2;
using testing_support::Harness;

namespace {

struct Corner {
  const char* place;  // as a script names it
  float x, y;         // the adapter's distances from the edges
  BorderType horizontal, vertical;
};

TEST(ScriptPlaces, AnEdgePlaceIsWhereTheAdapterPutsAButtonOnEveryShape) {
  const Corner corners[] = {
      {"right-70 top-40", 70, 40, kBorderRight, kBorderTop},
      {"left+55 bottom+90", 55, 90, kBorderLeft, kBorderBottom},
      {"320 bottom+155", 320, 155, kBorderNone, kBorderBottom},
      {"right-53 480", 53, 480, kBorderRight, kBorderNone},
  };
  std::string text;
  for (const Corner& c : corners) text += std::string("tap ") + c.place + "\n";
  desktop::Script script = desktop::parseScript(text);
  ASSERT_EQ(script.error, "");
  for (Size frame : {Size(640, 960), Size(1080, 2340), Size(1536, 2048), Size(2048, 1536)}) {
    game_test::RestoreDesign restore;
    Harness h(frame, shell::makeApplication);
    ASSERT_TRUE(h.booted());
    std::vector<Vec2> played;
    desktop::ScriptEnd end =
        desktop::runScript(script, h.driver(), "", [&](const desktop::ScriptCommand& c) {
          played.emplace_back(c.numbers[0], c.numbers[1]);
          return desktop::HookSays::Played;
        });
    ASSERT_EQ(end, desktop::ScriptEnd::Finished);
    ASSERT_EQ(played.size(), std::size(corners));
    Node* button = Node::create();
    for (size_t i = 0; i < played.size(); ++i) {
      const Corner& c = corners[i];
      place(button, c.x, c.y, Vec2(0.5f, 0.5f), c.horizontal, c.vertical);
      Vec2 expected = button->getPosition() - g_oOffset;
      std::string where = std::to_string(int(frame.width)) + "x" +
                          std::to_string(int(frame.height)) + " " + c.place;
      EXPECT_NEAR(played[i].x, expected.x, 1e-3f) << where;
      EXPECT_NEAR(played[i].y, expected.y, 1e-3f) << where;
    }
  }
}

}  // namespace
