#!/bin/sh
# A player whose desktop has the German keyboard layout types a chat line in a real SDL2 window on a
# virtual X display, with xdotool's hand: the line the server receives holds what the layout types,
# not what the same keys type on the US layout. "z" is the key where the US "y" is, "@" is AltGr+Q,
# "\xC3\xB6" (the key of the US ";") is dropped as the chat holds no such character, the dead circumflex
# types nothing and with the space after it gives "^", and "y" is the key of the US "z": the line
# "z@^y" (the US layout's characters would give "y" then ";", "`", " " and "z").
# The layout is set once the client's window stands: a virtual display with no client left starts
# again from its own US layout. The bundled server serves its demo and prints each text it receives;
# each step waits for the line that says it was taken, within a deadline far beyond a slow machine's.
# usage: layout_xvfb.sh <bramblia_game_server> <bramblia> <scratch folder>
set -eu
. "$(dirname "$0")/../support/tools/script_waits.sh"
server=$1 client=$2 scratch=$3
rm -rf "$scratch" && mkdir -p "$scratch"
log="$scratch/data/Bramblia/log.txt"
step_seconds=120
key_point="512 384"
start_demo_server "$server"
start_client "$client"
answer_welcome
window
setxkbmap -layout de || fail "the German layout could not be set"
setxkbmap -query | grep -q '^layout: *de$' || fail "the display kept its layout: $(setxkbmap -query)"

# Enter opens the chat (again after a second of game time, should the key come while the HUD is built).
opened=$(matches "Keyboard active: 1")
again_until "Keyboard active: 1" key Return
[ "$(matches "Keyboard active: 1")" -gt "$opened" ] || fail "waited $step_seconds s for Enter to open the chat, in vain"
xdotool type --delay 100 "z@"
xdotool key --delay 100 odiaeresis dead_circumflex space y Return
wait_for_line "$scratch/server.txt" '^    \|text\|' "$step_seconds" "the chat line at the server" "$server_pid" || fail "no chat line reached the server"
sent=$(sed -n 's/^    |text|//p' "$scratch/server.txt" | head -n 1)
[ "$sent" = "z@^y" ] || fail "the server received the chat line \"$sent\", not \"z@^y\""
end_client
echo "the chat line typed on the German layout reached the server as \"$sent\""
