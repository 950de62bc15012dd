# Flags shared by every target of the project.

# The compile cache serves every clone of the project: paths below the source root are hashed relative to it (the
# build folders lie inside it) and the working folder is left out; the cache itself stays where ccache keeps it,
# outside the clone.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(ccache_launcher env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ccache_launcher})
endif()
# Debug information names files relative to the source root, so an object is the same whichever clone built it.
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)

# Physics and layout must give the same numbers on every machine.
add_compile_options(-ffp-contract=off -fno-fast-math)

# lld links the test binaries several times faster than the BFD linker, for both compilers.
find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

# Static libraries are thin archives: they name the objects where they were compiled instead of holding a copy of
# each (the test build's libraries would otherwise take another 600 MB).
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

set(BRAMBLIA_SANITIZER_FLAGS "")
if(BRAMBLIA_SANITIZE)
  list(APPEND BRAMBLIA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer)
endif()
if(BRAMBLIA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRAMBLIA_FUZZ needs clang")
  endif()
  # Coverage counters only in the files fuzz/coverage-allowlist.txt names (bramblia_fuzz_allowlisted), where outside
  # bytes are interpreted: the tests run the rest of the code without counters and comparison callbacks, which took
  # a tenth of their time and a third of the fuzz targets'. The allowlist is clang's format, but it is applied here,
  # by file or unity batch: clang matches it against the compiled file's name, which in a unity build is the batch's.
  file(STRINGS ${PROJECT_SOURCE_DIR}/fuzz/coverage-allowlist.txt allowlisted REGEX "^src:")
  set(BRAMBLIA_FUZZ_COVERAGE_PATTERNS "")
  foreach(line IN LISTS allowlisted)
    string(REGEX REPLACE "^src:" "" pattern "${line}")
    string(REPLACE "." "\\." pattern "${pattern}")
    string(REPLACE "*" ".*" pattern "${pattern}")
    list(APPEND BRAMBLIA_FUZZ_COVERAGE_PATTERNS "^${pattern}$")
  endforeach()
endif()
add_compile_options(${BRAMBLIA_SANITIZER_FLAGS})
add_link_options(${BRAMBLIA_SANITIZER_FLAGS})
# The sanitized build links well over a hundred test and fuzz programs, each with most of a deliverable
# inside: unused functions and data are left out, line tables compressed, and programs are not position-independent
# (the table that moves every instrumented pointer at start-up took a fifth of each), which more than halves the
# build's size on disk.
if(BRAMBLIA_SANITIZE)
  add_compile_options(-ffunction-sections -fdata-sections)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fsanitize-address-globals-dead-stripping)
  endif()
  add_link_options(LINKER:--gc-sections LINKER:--compress-debug-sections=zlib
                   $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# Optimisation in the sanitized test build, per library, by what its tests spend their time on. The engine's code and
# the game's logic (session, dialogs, HUD, store, menus, world, the avatars, particles, backgrounds and the
# application) run under every frame of the whole-client tests, which build interfaces by the thousand: they are
# compiled with
# BRAMBLIA_SANITIZED_LOGIC_OPTIMISATION, -O1 without the object-size check. That check has no effect without
# optimisation (clang says so when it is asked for alone), so the build checks what it checked when these libraries
# went unoptimised; with it on, clang inlines none of the standard library's and boost's small functions, and the code
# ran at the speed of unoptimised code. Those tests now take a third to three fifths of their time, for twice the
# compile time in these folders (an eighth more for the whole sanitized build). The avatars, particles and backgrounds
# joined them once their tests no longer loaded every sheet of the game: their updates each frame had become most of
# those tests' time (the item emitter tests took a quarter of it, the avatar floods and the server-function sweep
# four fifths). The rest of the game (the items' render objects), whose tests load sheets and records rather than
# run logic, is compiled without optimisation: its compile time halved for a few percent more test time; but for the
# few files whose loops
# every drawn avatar runs (the sprite sheets' premultiplying, the item records' reading and writing), compiled with
# -O2 (bramblia_sanitized_file_optimisation): they took over half of each item render test. The platform layer's
# software renderer draws every pixel of the screenshot and whole-client tests, and the game-data writer paints every
# picture of the pack the tests load, so both are compiled with -O2: those tests take about half the time. The
# services library's tests mostly wait on their loopback servers, so it too goes without optimisation: half its
# compile time for about a tenth more test time.
set(BRAMBLIA_SANITIZED_LOGIC_OPTIMISATION -O1 -fno-sanitize=object-size)
function(bramblia_sanitized_optimisation target level)
  if(BRAMBLIA_SANITIZE)
    target_compile_options(${target} PRIVATE ${level})
  endif()
endfunction()

# The same for single files of the calling folder whose loops run over every pixel or record the tests load, in a
# library otherwise compiled without optimisation (call before bramblia_unity, which batches them apart).
function(bramblia_sanitized_file_optimisation level)
  if(BRAMBLIA_SANITIZE)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS ${level})
  endif()
endfunction()

# With BRAMBLIA_FUZZ, whether the coverage allowlist names any of the files given (absolute paths, matched from the
# repository's root): a unity batch
# with one such file gets the coverage instrumentation whole (cmake/UnityBuild.cmake), so that the batches stay
# those of every other build (their files share file-local names).
function(bramblia_fuzz_allowlisted out)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT BRAMBLIA_FUZZ)
    return()
  endif()
  foreach(path IN LISTS ARGN)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
    foreach(pattern IN LISTS BRAMBLIA_FUZZ_COVERAGE_PATTERNS)
      if(relative MATCHES "${pattern}")
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
endfunction()

# Warnings for the project's own targets (not for third-party code).
function(bramblia_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(BRAMBLIA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every .cpp below the given folders, so new files join their library without editing CMake.
function(bramblia_glob_sources out)
  set(found "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE part CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND found ${part})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The run and benchmark commands (tools/run.sh, tools/bench.sh) build Release at CMake's own optimisation (-O3), and
# the benchmark build compiles the tests' fixture libraries, which the bundled game server and several benchmarks
# link; the test command's g++ build lowers Release to -O1 for its compile time, and g++ reports some warnings only
# at the higher level (-Wrestrict through an inlined std::string operator+). With this on, in a Release build whose
# flags were lowered, the fixture libraries, the benchmark programs, the bundled server and the client's own main keep
# Release's own optimisation, so that a warning which stops those commands' builds there stops this one too. The
# engine, game and services libraries stay at the lowered level: at Release's they would add a third to the build.
option(BRAMBLIA_FIXTURES_AT_RELEASE_OPTIMISATION
       "Compile the tests' fixture libraries, benchmarks, bundled server and client main at Release's optimisation" OFF)
function(bramblia_release_optimisation target)
  if(BRAMBLIA_FIXTURES_AT_RELEASE_OPTIMISATION AND CMAKE_BUILD_TYPE STREQUAL "Release")
    string(REGEX MATCH "-O[0-9s]+" level "${CMAKE_CXX_FLAGS_RELEASE_INIT}")
    if(level)
      target_compile_options(${target} PRIVATE ${level})
    endif()
  endif()
endfunction()
