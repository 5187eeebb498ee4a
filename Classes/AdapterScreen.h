// Fits the 640 × 960 portrait layout to every device.
//
// - setUpScreenAdapter picks a design resolution with the frame's own aspect
//   ratio (nothing cropped, no bars), so one side is the layout's and the
//   other is larger; g_oOffset then says how far the layout area sits inside
//   the design area. Run it once at start-up, before any screen exists; the
//   offset is not recomputed later. The game is a portrait game: a frame
//   wider than 3:4 (a landscape one) gets the 3:4 portrait area, shown in
//   the middle of the frame with a calm backdrop on both sides.
// - setExactPosition places a node per axis either inside the centred layout
//   area (kBorderNone) or measured from an edge of the visible area.
#pragma once
#include "engine/base/Math.h"
#include "engine/nodes/Node.h"

// Offset of the 640 × 960 layout area inside the design area; (0, 0) until
// the adapter has been set up. The adapter's g_oOffset field is this value.
extern engine::Vec2 g_oOffset;

// Bit flags; one value is passed per axis.
enum BorderType {
  kBorderNone = 1,    // either axis: inside the centred layout area
  kBorderLeft = 2,    // horizontal: distance from the left edge
  kBorderRight = 4,   // horizontal: distance from the right edge
  kBorderTop = 8,     // vertical: distance from the top edge
  kBorderBottom = 16  // vertical: distance from the bottom edge
};

// Where setPositionByNode puts a node beside its reference.
enum kRelativeLocationType {
  kRelativeLeft = 1,
  kRelativeTop = 2,
  kRelativeRight = 4,
  kRelativeBottom = 8
};

class AdapterScreen {
 public:
  static AdapterScreen* getInstance();  // made on first use, never destroyed
  virtual ~AdapterScreen() = default;

  // Sets the design resolution around a layout of width × height and
  // stores g_oOffset; logs the resulting sizes.
  void setUpScreenAdapter(float width, float height);

  // Sets the node's anchor, then its position from (x, y) adapted per axis.
  // Horizontal flags count in the order None, Left, Right; vertical ones in
  // the order None, Bottom, Top; with no known flag the value is used as is.
  // A null node is ignored.
  void setExactPosition(engine::Node* node, float x, float y,
                        const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f),
                        BorderType horizontal = kBorderNone, BorderType vertical = kBorderNone);

  // The point shifted by g_oOffset (kBorderNone on both axes): a point of
  // the 640 × 960 layout area in design units.
  engine::Vec2 getExactPostion(const engine::Vec2& point);

  // Scales a background centred in the layout area, keeping its aspect, so
  // that it covers the whole visible area (tall phones are taller than the
  // pictures); never below its own size.
  void coverVisibleArea(engine::Node* node);

  // For a 960 × 640 layout: left/right and bottom/top pin x and y to the
  // visible edges, otherwise the offset is added.
  engine::Vec2 getRealPosition(float x, float y, bool top, bool bottom, bool left, bool right);

  // Places node beside ref, gap units away, and returns the position; the
  // node keeps its anchor. (0, 0) for an unknown type. Null nodes give (0, 0).
  engine::Vec2 setPositionByNode(engine::Node* node, engine::Node* ref, float gap,
                                 kRelativeLocationType type);

  // Centre of the node's own content box, shifted by (dx, dy).
  engine::Vec2 getCenterFromNode(engine::Node* node, int dx, int dy);

  engine::Vec2& g_oOffset = ::g_oOffset;

 private:
  AdapterScreen() = default;
};

// The screens' short form of AdapterScreen::getInstance()->setExactPosition.
void place(engine::Node* node, float x, float y,
           const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f),
           BorderType horizontal = kBorderNone, BorderType vertical = kBorderNone);
