# Sourced by the scripts that use k482.exe through its window: a virtual display
# of our own, whatever the caller has, stopped when the script exits.
#
#   k482_start_xvfb DIR    starts it, exports DISPLAY (DIR/display keeps its number)
k482_start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>/dev/null &
  k482_xvfb=$!
  trap 'kill $k482_xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$1/display")"
}
