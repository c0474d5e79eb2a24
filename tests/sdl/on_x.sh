#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own (Xvfb), the way a desktop runs the game: the
# window tests once more through the X11 driver and the OpenGL renderer, which the offscreen
# driver cannot resize. Without Xvfb it says so and the test counts as skipped (77).
set -u
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "skipped: Xvfb is not installed (apt-get install -y xvfb xauth)"
  exit 77
fi
unset SDL_VIDEODRIVER
exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$@"
