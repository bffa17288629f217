# The one way the tests and benchmarks start a private X server. Source this
# file, then call
#   xvfb_start [WIDTHxHEIGHTxDEPTH] [log file]
# It lets the server pick a free display number (-displayfd), exports DISPLAY
# and sets XVFB_PID, which the caller kills when done (also after a failure).
# -noreset: the window layer's probe connection would otherwise make the
# server reset under the game now and then. Returns 1 when the server is not
# up within ten seconds.
xvfb_start() {
    local screen=${1:-1920x1080x24} log=${2:-/dev/null} numberFile _
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$numberFile" >"$log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 200); do
        grep -q '^[0-9][0-9]*$' "$numberFile" && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if ! grep -q '^[0-9][0-9]*$' "$numberFile"; then
        rm -f "$numberFile"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$numberFile")"
    rm -f "$numberFile"
}
