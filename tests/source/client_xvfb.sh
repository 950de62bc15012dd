#!/bin/sh
# Starts the game client in a real SDL2 window on a virtual X display (Mesa's llvmpipe through GLX)
# three times, each for the same number of frames with a fixed frame step, and checks what each run
# presented (read back from the window):
# - with the software renderer forced, the window's OpenGL presenter shows the drawn picture as is;
# - as a real window starts by default, with the OpenGL renderer, the window shows what OpenGL drew
#   and matches the software run's picture within the tolerance below, pixel for pixel;
# - where the display gives no OpenGL 3.3 context, the window falls back to SDL's renderer and
#   shows the software picture as is, the very picture of the first run.
# Arguments: the client program, the frame comparison program and a scratch folder.
set -eu
client=$1
compare=$2
scratch=$3
# The main menu animates: the title drops in and the buttons slide in over the first two seconds of
# game time, then the title bobs for ever. With every frame 100 ms of game time, the runs show the
# settled menu at the same moment of its bob, whatever the machine's speed: the pictures agree to the
# last pixel between the software runs, and within GL's 8-bit blending rounding, at most this much
# per channel over the menu's layered blended draws (the renderer kit's scene test states the same),
# between OpenGL and software. No block of the picture may have a pixel beyond it.
frames="--frame-step=100 --frames=30"
tolerance=4

rm -rf "$scratch"

fail() {
    echo "$1"
    cat "$scratch/$2/out.txt"
    exit 1
}

# run NAME [VARIABLE=VALUE...] -- [CLIENT OPTION...]
run() {
    name=$1
    shift
    dir="$scratch/$name"
    mkdir -p "$dir"
    variables=""
    while [ "$1" != "--" ]; do
        variables="$variables $1"
        shift
    done
    shift
    # shellcheck disable=SC2086
    env XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir" $variables \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$client" --window=sdl2 $frames \
        --save-frame="$dir/drawn.png" --save-presented="$dir/presented.png" "$@" > "$dir/out.txt" 2>&1 ||
        fail "the $name run failed" "$name"
    grep -q "Bramblia: sdl2 window" "$dir/out.txt" || fail "the $name run opened no SDL2 window" "$name"
    grep -q "Bramblia: 30 frames presented" "$dir/out.txt" || fail "the $name run did not present its 30 frames" "$name"
}

expect_line() {
    grep -q "$2" "$scratch/$1/out.txt" || fail "the $1 run did not log \"$2\"" "$1"
}

run software -- --renderer=software
expect_line software "Drawing with the software renderer"
cmp "$scratch/software/drawn.png" "$scratch/software/presented.png" ||
    fail "the OpenGL window presented another picture than the software renderer drew" software

run opengl --
expect_line opengl "Drawing with the OpenGL renderer"
cmp "$scratch/opengl/drawn.png" "$scratch/opengl/presented.png" ||
    fail "the OpenGL window presented another picture than OpenGL drew" opengl
"$compare" "$scratch/software/drawn.png" "$scratch/opengl/presented.png" "$tolerance" ||
    fail "OpenGL's presented frame differs from the software frame" opengl

run no-gl33 MESA_GL_VERSION_OVERRIDE=3.2 --
expect_line no-gl33 "no OpenGL 3.3 context"
expect_line no-gl33 "Drawing with the software renderer"
cmp "$scratch/no-gl33/drawn.png" "$scratch/no-gl33/presented.png" ||
    fail "SDL's renderer presented another picture than the software renderer drew" no-gl33
cmp "$scratch/software/drawn.png" "$scratch/no-gl33/drawn.png" ||
    fail "the same frame of two software runs differs" no-gl33

echo "the SDL2 window presented the software and the OpenGL frames"
