# Sourced by test.sh and the benchmarks: an Xvfb for a run, on a free
# display that the server picks and names once it accepts clients. It never
# resets: a reset, when its last client leaves, drops a client that connects
# meanwhile, and under load a reset takes seconds.
#   lmv_start_xvfb SCREEN LOG    SCREEN as WIDTHxHEIGHTxDEPTH
# Sets DISPLAY and LMV_XVFB_PID.
lmv_start_xvfb() {
  local number
  number=$(mktemp) || return 1
  Xvfb -displayfd 3 -noreset -screen 0 "$1" -nolisten tcp 3>"$number" >"$2" 2>&1 &
  LMV_XVFB_PID=$!
  for _ in $(seq 600); do
    [ -s "$number" ] && break
    kill -0 "$LMV_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$number" ]; then
    kill "$LMV_XVFB_PID" 2>/dev/null || true
    rm -f "$number"
    echo "Xvfb did not start (see $2)" >&2
    return 1
  fi
  export DISPLAY=:$(cat "$number")
  rm -f "$number"
}
