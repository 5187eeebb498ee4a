/*
 * Finds the host through one installed function, which each get calls afresh.
 */
#include "engine/nodes/NodeHost.h"

namespace engine {
namespace {
NodeHost* (*g_source)() = nullptr;
}  // namespace

NodeHost* NodeHost::get() { return g_source ? g_source() : nullptr; }

void NodeHost::setSource(NodeHost* (*source)()) { g_source = source; }

}  // namespace engine
