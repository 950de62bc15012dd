#!/bin/sh
# Starts the game client in a real SDL2 window on a virtual X display for a bounded number of
# frames, then checks that the window opened and that the frame it presented (read back from the
# window) equals the frame the renderer drew in the same run. Arguments: the client program and a
# scratch folder.
set -eu
client=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch"
xvfb-run -a -s "-screen 0 1280x1024x24" "$client" --window=sdl2 --frames=20 \
    --save-frame="$scratch/drawn.png" --save-presented="$scratch/presented.png" > "$scratch/out.txt" 2>&1 || {
    cat "$scratch/out.txt"
    exit 1
}
grep -q "Bramblia: sdl2 window" "$scratch/out.txt" || { echo "the SDL2 window did not open"; cat "$scratch/out.txt"; exit 1; }
grep -q "Bramblia: 20 frames presented" "$scratch/out.txt" || { echo "the frames were not presented"; cat "$scratch/out.txt"; exit 1; }
cmp "$scratch/drawn.png" "$scratch/presented.png" || { echo "the presented frame differs from the drawn one"; exit 1; }
echo "the SDL2 window presented the drawn frame"
