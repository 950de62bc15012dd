#!/bin/sh
# Starts the game client in a real SDL2 window on a virtual X display (Mesa's llvmpipe through GLX)
# for eight seconds, three times, and checks what each run presented (read back from
# the window):
# - with the software renderer forced, the window's OpenGL presenter shows the drawn picture as is;
# - as a real window starts by default, with the OpenGL renderer, the window shows what OpenGL drew
#   and matches the software run's picture within the tolerance below;
# - where the display gives no OpenGL 3.3 context, the window falls back to SDL's renderer and
#   shows the software picture as is.
# Arguments: the client program, the frame comparison program and a scratch folder.
set -eu
client=$1
compare=$2
scratch=$3
# Per channel: single draws come out of OpenGL as out of the rasteriser; over a scene of layered
# blended draws, as the client's frame becomes, GL's 8-bit blending rounding adds up to this much
# (the renderer kit's scene test states the same).
tolerance=4
# The two runs are separate processes on the real clock, and the main menu animates: the title drops
# in and the buttons slide in over the first two seconds of game time (a frame advances it by at most
# 100 ms), then the title bobs by a few pixels for ever. Eight seconds let even a slow software run
# reach the settled menu; the bob still leaves a band of the title's edges differing. The renderer
# kit's own tests hold OpenGL to the software rasteriser draw by draw; here the frames need only
# agree on most of the picture, which a blank, flipped or colour-swapped presentation does not.
differing_share=0.3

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
        xvfb-run -a -s "-screen 0 1280x1024x24" "$client" --window=sdl2 --seconds=8 \
        --save-frame="$dir/drawn.png" --save-presented="$dir/presented.png" "$@" > "$dir/out.txt" 2>&1 ||
        fail "the $name run failed" "$name"
    grep -q "Bramblia: sdl2 window" "$dir/out.txt" || fail "the $name run opened no SDL2 window" "$name"
    grep -q "Bramblia: [1-9][0-9]* frames presented" "$dir/out.txt" || fail "the $name run presented no frames" "$name"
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
"$compare" "$scratch/software/drawn.png" "$scratch/opengl/presented.png" "$tolerance" "$differing_share" ||
    fail "OpenGL's presented frame differs from the software frame" opengl

run no-gl33 MESA_GL_VERSION_OVERRIDE=3.2 --
expect_line no-gl33 "no OpenGL 3.3 context"
expect_line no-gl33 "Drawing with the software renderer"
cmp "$scratch/no-gl33/drawn.png" "$scratch/no-gl33/presented.png" ||
    fail "SDL's renderer presented another picture than the software renderer drew" no-gl33

echo "the SDL2 window presented the software and the OpenGL frames"
