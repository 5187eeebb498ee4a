#!/bin/sh
# include-graph --check on a small tree: the clean tree passes, and each kind
# of wrong-way include added to it is refused with the line that holds it.
# Then --update rewrites a stale drawing and says so, and leaves a current one.
#
#   include_graph_test.sh TOOL
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

clean=$work/clean
mkdir -p "$clean/engine/base" "$clean/engine/nodes" "$clean/Classes/utils" "$clean/platform/shell" \
  "$clean/platform/desktop" "$clean/platform/web" "$clean/tests/game"
printf '#pragma once\n' > "$clean/engine/base/Math.h"
printf '#include "engine/base/Math.h"\n' > "$clean/engine/nodes/Node.h"
printf '#include "Node.h"\n#include <vector>\n' > "$clean/engine/nodes/Node.cpp"
printf '#include "utils/Tool.h"\n#include "engine/nodes/Node.h"\n' > "$clean/Classes/Game.h"
printf '#include "../Game.h"\n' > "$clean/Classes/utils/Tool.h"
printf '#include <SDL.h>\n#include "Game.h"\n' > "$clean/platform/shell/Shell.h"
printf '#include "platform/shell/Shell.h"\n#include <GLES2/gl2.h>\n' > "$clean/tests/game/t.cpp"
printf '#include "platform/shell/Shell.h"\n' > "$clean/platform/desktop/Desk.h"
printf '#include "platform/shell/Shell.h"\n' > "$clean/platform/web/Web.h"

out=$("$tool" --root "$clean" --check 2>&1) || fail "the clean tree is refused: $out"

# file | line added at its end | what the refusal must say
while IFS='|' read -r file line expect; do
  [ -n "$file" ] || continue
  tree=$work/case
  rm -rf "$tree"
  cp -r "$clean" "$tree"
  line=$(printf '%s' "$line" | sed "s|@ROOT@|$tree|")
  printf '%s\n' "$line" >> "$tree/$file"
  at="$file:$(wc -l < "$tree/$file" | tr -d ' ')"
  if out=$("$tool" --root "$tree" --check 2>&1); then
    fail "$file: $line passed the check"
  else
    case "$out" in
      *"$expect"*) ;;
      *) fail "$file: $line: refused, but not as '$expect': $out" ;;
    esac
    case "$expect" in
      "engine folders form a cycle"*) ;;
      *) case "$out" in *"$at"*) ;; *) fail "$line: the refusal does not name $at: $out" ;; esac ;;
    esac
  fi
done <<'EOF'
engine/nodes/Node.cpp|#include "../../Classes/Game.h"|engine may not use game
engine/nodes/Node.cpp|#include "engine/../Classes/Game.h"|engine may not use game
engine/nodes/Node.cpp|#include <engine/../Classes/Game.h>|engine may not use game
engine/nodes/Node.cpp|#  include "../../platform/shell/Shell.h"|engine may not use platform/shell
engine/nodes/Node.cpp|#include "@ROOT@/Classes/Game.h"|engine may not use game
Classes/Game.h|#include "../platform/shell/Shell.h"|game may not use platform/shell
Classes/utils/Tool.h|#include "platform/shell/Shell.h"|game may not use platform/shell
Classes/Game.h|#include "engine/../platform/desktop/Desk.h"|game may not use platform/desktop
platform/shell/Shell.h|#include "../desktop/Desk.h"|platform/shell may not use platform/desktop
platform/desktop/Desk.h|#include "platform/web/Web.h"|platform/desktop may not use platform/web
platform/web/Web.h|#include "../desktop/Desk.h"|platform/web may not use platform/desktop
Classes/Game.h|#include <SDL.h>|(SDL)
Classes/Game.h|#include <GLES2/gl2.h>|(GL)
engine/nodes/Node.cpp|#include <EGL/egl.h>|(GL)
engine/base/Math.h|#include "engine/nodes/Node.h"|engine folders form a cycle: base -> nodes -> base
EOF

# The drawings: a stale one is rewritten and reported, a current one is kept.
doc=$work/doc.md
printf 'Layers:\n\n<!-- include-graph layers -->\n```mermaid\nold\n```\n\nEngine:\n<!-- include-graph engine -->\n```mermaid\n```\nend\n' > "$doc"
"$tool" --root "$clean" --update "$doc" 2> /dev/null
rc=$?
[ "$rc" = 3 ] || fail "a stale drawing: exit $rc, not 3"
grep -q 'old' "$doc" && fail "the stale drawing is still there"
grep -q 'game\["game"\] --> engine\["engine"\]' "$doc" || fail "no game -> engine arrow: $(cat "$doc")"
grep -q 'nodes\["nodes"\] --> base\["base"\]' "$doc" || fail "no nodes -> base arrow: $(cat "$doc")"
tail -n 1 "$doc" | grep -qx 'end' || fail "the text after the drawings is lost: $(cat "$doc")"
cp "$doc" "$doc.before"
"$tool" --root "$clean" --update "$doc" 2> /dev/null || fail "a current drawing: exit $?, not 0"
cmp -s "$doc" "$doc.before" || fail "a current drawing was changed"

[ "$failures" = 0 ] && echo "include-graph: every case as expected"
exit "$failures"
