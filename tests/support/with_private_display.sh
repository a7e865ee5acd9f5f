#!/usr/bin/env bash
# Runs a command on a private X server of its own and returns the command's status.
#
#   with_private_display.sh COMMAND [ARGS...]
#
# The screen is 1280x1024x24 unless SONORITH_SCREEN names another (WIDTHxHEIGHTxDEPTH).
# Tests run side by side by CTest each get their own screen and pointer this way, so
# one test's windows, focus and pointer moves never reach another's. Xvfb chooses a
# free display number itself (-displayfd), which leaves no race between two servers
# starting at once; a cookie in a private authority file keeps other clients out.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/sonorith-display-XXXXXX")
server=""
child=""
cleanup() {
  [ -z "$child" ] || kill "$child" 2>/dev/null || true
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The server loads every cookie of its authority file at start-up, whatever display
# the entry names; the client's entry for the real number is added once it is known.
export XAUTHORITY="$dir/Xauthority"
: >"$XAUTHORITY"
cookie=$(mcookie)
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"

# The server and the command get a signal when this script dies, so even a script
# killed outright (a test timeout) leaves no server or test behind.
mkfifo "$dir/display"
setpriv --pdeathsig TERM Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 "${SONORITH_SCREEN:-1280x1024x24}" -noreset \
  3>"$dir/display" 2>"$dir/Xvfb.log" &
server=$!
number=""
read -r number <"$dir/display" || true
if [ -z "$number" ]; then
  echo "with_private_display: Xvfb did not start:" >&2
  cat "$dir/Xvfb.log" >&2
  exit 1
fi
xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"

export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# In the background, so a signal to this script still reaches the trap at once.
setpriv --pdeathsig KILL "$@" &
child=$!
status=0
wait "$child" || status=$?
child=""
exit "$status"
