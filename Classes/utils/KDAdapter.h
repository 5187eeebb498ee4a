// KDAdapter: the data source of a KDGridView (reference counted; the grid
// retains the one it shows). getView must give an item for every index
// below getCount; the grid lays out whatever it is given.
#pragma once
#include "engine/base/Ref.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

class KDAdapter : public engine::Ref {
 public:
  ~KDAdapter() override = default;
  virtual int getCount() = 0;
  virtual bool isEmpty() = 0;
  virtual float getItemWidth() = 0;
  virtual float getItemHeight() = 0;
  // A new (autoreleased) item for index; reuse and parent are hints only.
  virtual engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) = 0;
};
