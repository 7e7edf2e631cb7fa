/*
 * Holds the installed screen graph as a plain pointer, without owning it, and hands it to the
 * screens.
 */
#include "ui/ScreenGraph.h"

#include "base/Log.h"

namespace {
ScreenGraph* s_installed = nullptr;
}  // namespace

void ScreenGraph::install(ScreenGraph* graph) {
    s_installed = graph;
}

ScreenGraph* ScreenGraph::current() {
    if (!s_installed) engine::Log::warnOnce("screen graph", "no screen graph installed: the screen stays");
    return s_installed;
}
