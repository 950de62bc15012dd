# Registration helpers for tests, fuzz targets and benchmarks.

set(BRAMBLIA_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake)

# Test slots. The test command gives CTest twice as many slots as cores, plus one (tools/test.sh). A test that
# computes takes two slots, so computing tests never outnumber the cores (tests that draw on the real clock stay
# reliable); a test that mostly waits on a loopback server or on the services library's polls takes one, so it runs
# beside them instead of holding a core idle for most of its run.
set(BRAMBLIA_COMPUTING_TEST_SLOTS 2)
set(BRAMBLIA_WAITING_TEST_SLOTS 1)

# The sanitized step's entries that take longest (a suite as <binary>.<suite>, or a script's entry), longest first, by
# their time alone on two cores: CTest knows no times of a fresh build folder and starts entries in the order they were
# added, which put the real-window runs, the thread sanitizer's and the heaviest walks among the last, where they ran
# on for three minutes with a core mostly idle. With a COST each, they start first and the short ones fill in beside
# them.
set(BRAMBLIA_LONG_TEST_ENTRIES
    tsan.client-sdk
    client.resets_xvfb
    source_store_tests.StorePurchaseWalkTest
    client_sdk_services_tests.ChangeInterleavingsTest
    source_session_tests.Functions/ServerFunctionNumbersTest
    client.newcomer_xvfb
    client.screens_xvfb
    source_app_tests.ScreensOverWorldWalkTest
    client.demo_run
    client.demo_run_tcp
    client_sdk_event_tests.EventClientTest
    source_numbers_tests.RecordNumbersSweepTest
    source_session_tests.SessionWalksOverENetTest
    source_app_tests.OptionsOverTheWorldTest
    source_numbers_tests.SavedNumbersSweepTest
    source_session_tests.SessionWalksOverTcpTest
    source_app_tests.OpenScreensResizeTest
    client_sdk_services_tests.LookAfterChangeTest
    client.xvfb
    source_app_tests.Sizes/NewcomerHudTest
    source_app_tests.PlayersTypingTest
    source_app_tests.LostSessionScreensTest
    source_app_tests.WindowResizeScreensTest)

# Time limits of the test binaries' entries (their suites, cmake/TestSuites.cmake, and the whole binaries), in seconds:
# the longest entries (BRAMBLIA_LONG_TEST_ENTRIES, BRAMBLIA_LONG_TEST_BINARIES) take up to three and a half minutes on
# this project's busiest runs and every other one under half a minute, so a limit several times each kind's cost ends
# an entry that hangs (a walk that deadlocks) with a verdict, long before the run's own end. The other entries (scripts,
# fuzz targets, benchmarks) set their own limits beside them.
set(BRAMBLIA_TEST_TIME_LIMIT 600)
set(BRAMBLIA_LONG_TEST_TIME_LIMIT 1800)

# Gives each test of the calling folder named in BRAMBLIA_LONG_TEST_ENTRIES its COST (the suites get theirs as CTest
# lists them, cmake/TestSuites.cmake).
function(bramblia_long_entries_first)
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(LENGTH BRAMBLIA_LONG_TEST_ENTRIES count)
  foreach(test IN LISTS tests)
    list(FIND BRAMBLIA_LONG_TEST_ENTRIES ${test} index)
    if(index GREATER_EQUAL 0)
      math(EXPR cost "${count} - ${index}")
      set_tests_properties(${test} PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()

# Gives every test of the calling folder that has no slot count yet the computing tests' count.
function(bramblia_computing_test_slots)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} PROCESSORS slots)
    if(NOT slots)
      set_tests_properties(${test} PROPERTIES PROCESSORS ${BRAMBLIA_COMPUTING_TEST_SLOTS})
    endif()
  endforeach()
endfunction()

# Every entry that runs a test binary has a folder of its own, tmp/<entry> in the build folder of the binary's tests:
# its scratch (BRAMBLIA_TEST_TMP, where the test main puts the per-user data folder, and where the temporary folders
# and the pictures that did not match go) and, inside it, its working folder (work/). Entries that run side by side
# share no file, and the state listener (tests/support/ProcessStateListener.h) sees in the working folder only what
# the entry's own tests wrote there. The folders are made when CTest starts (cmake/TestSuites.cmake), and kept from
# run to run.
set(BRAMBLIA_TEST_ENTRY_FOLDERS tmp)

# The same folders for an entry added by add_test that runs test binaries (made as the build is configured).
function(bramblia_test_entry_folder test)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${BRAMBLIA_TEST_ENTRY_FOLDERS}/${test})
  file(MAKE_DIRECTORY ${folder}/work)
  get_test_property(${test} ENVIRONMENT environment)
  if(NOT environment)
    set(environment "")
  endif()
  list(APPEND environment BRAMBLIA_TEST_TMP=${folder})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" WORKING_DIRECTORY ${folder}/work)
endfunction()

# CTest runs each test suite of a GoogleTest binary as one entry: a process per suite rather than per test, since a
# sanitized process takes about 0.2 s of CPU to start and end. The suites are listed when CTest starts, from the
# binary as built (cmake/TestSuites.cmake). WHOLE names a further entry that runs the whole binary, whose folder is
# made there too.
function(bramblia_add_test_suites target)
  cmake_parse_arguments(ARG "" "PROCESSORS;WHOLE" "LABELS" ${ARGN})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(BINARY [==[$<TARGET_FILE:${target}>]==])
set(LIST_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
set(LABELS [==[${ARG_LABELS}]==])
set(PROCESSORS [==[${ARG_PROCESSORS}]==])
set(LONG_ENTRIES [==[${BRAMBLIA_LONG_TEST_ENTRIES}]==])
set(TIME_LIMIT [==[${BRAMBLIA_TEST_TIME_LIMIT}]==])
set(LONG_TIME_LIMIT [==[${BRAMBLIA_LONG_TEST_TIME_LIMIT}]==])
set(ENTRY_FOLDERS [==[${CMAKE_CURRENT_BINARY_DIR}/${BRAMBLIA_TEST_ENTRY_FOLDERS}]==])
set(WHOLE_ENTRY [==[${ARG_WHOLE}]==])
set(INCLUDE_FILE [==[${include_file}]==])
include([==[${BRAMBLIA_TEST_SUITES_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# One GoogleTest binary per area: all .cpp files directly in `dir`, compiled in unity batches. A binary named in
# BRAMBLIA_WAITING_TEST_BINARIES mostly waits, and its suites take the waiting tests' slot count. The tests' own code is
# compiled without optimisation (about half the time of -O1 with the sanitizers, whose checks work the same); the
# code under test keeps the configuration's optimisation, since it comes from the libraries.
function(bramblia_add_test_binary name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} bramblia_test_common GTest::gmock GTest::gtest Threads::Threads)
  bramblia_unity(${name})
  target_compile_options(${name} PRIVATE -O0)
  bramblia_warnings(${name})
  # Tests keep their files inside the build tree, each entry in its own folder (the test main points the per-user data
  # folder there too).
  set(slots ${BRAMBLIA_COMPUTING_TEST_SLOTS})
  if(name IN_LIST BRAMBLIA_WAITING_TEST_BINARIES)
    set(slots ${BRAMBLIA_WAITING_TEST_SLOTS})
  endif()
  set(whole "")
  if(NOT BRAMBLIA_SANITIZE)
    set(whole whole.${name})
  endif()
  bramblia_add_test_suites(${name} LABELS unit PROCESSORS ${slots} WHOLE "${whole}")
  # Without the sanitizers the binary also runs whole, its tests in one process in a shuffled order (the seed from
  # GTEST_RANDOM_SEED, which the test command derives from the commit), so that what a test leaves behind in its
  # process and a later suite reads fails there; only the failures are printed, not the passes of the whole binary.
  # The longest binaries (BRAMBLIA_LONG_TEST_BINARIES, longest first) start first: CTest knows no times of a fresh
  # build folder, and one of them started last would end the run long after the others.
  if(whole)
    add_test(NAME ${whole} COMMAND ${name} --gtest_shuffle --gtest_brief=1)
    list(LENGTH BRAMBLIA_LONG_TEST_BINARIES long_count)
    list(FIND BRAMBLIA_LONG_TEST_BINARIES ${name} long_index)
    set(cost 0)
    set(limit ${BRAMBLIA_TEST_TIME_LIMIT})
    if(long_index GREATER_EQUAL 0)
      math(EXPR cost "${long_count} - ${long_index}")
      set(limit ${BRAMBLIA_LONG_TEST_TIME_LIMIT})
    endif()
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${BRAMBLIA_TEST_ENTRY_FOLDERS}/${whole})
    set_tests_properties(${whole} PROPERTIES LABELS whole PROCESSORS ${slots} COST ${cost} TIMEOUT ${limit}
                         ENVIRONMENT "BRAMBLIA_TEST_TMP=${folder}" WORKING_DIRECTORY ${folder}/work)
  endif()
endfunction()

# A libFuzzer target from fuzz/<name>.cpp. CTest runs it for `RUNS` inputs from a fixed seed over fuzz/corpus/<name>/
# (the seeds first), so every run of a commit sees the same inputs, on any machine (fuzz/run_fuzzer.sh).
function(bramblia_add_fuzzer name source)
  cmake_parse_arguments(ARG "" "RUNS" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  bramblia_fuzz_coverage_by_file(${name})
  bramblia_warnings(${name})
  if(NOT BRAMBLIA_TESTS)
    return()
  endif()
  if(NOT ARG_RUNS)
    message(FATAL_ERROR "fuzz target ${name} needs the number of inputs the test command runs (RUNS)")
  endif()
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  set(found ${CMAKE_CURRENT_BINARY_DIR}/found/${name})
  # New inputs go to a scratch folder, so the committed seed corpus is never written to.
  add_test(NAME fuzz.${name}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_fuzzer.sh $<TARGET_FILE:${name}> ${found} ${seeds} ${ARG_RUNS})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600 PROCESSORS ${BRAMBLIA_COMPUTING_TEST_SLOTS})
endfunction()

# A Google Benchmark program; CTest runs it once briefly so it cannot rot. Its cases follow the naming of
# tools/bench.sh: <Subject>/ours or <Subject>/peer=<Peer>, then Google Benchmark's own /<argument> parts.
function(bramblia_add_benchmark name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
  bramblia_warnings(${name})
  bramblia_release_optimisation(${name})
  add_dependencies(bramblia_benchmarks ${name})
  if(BRAMBLIA_TESTS)
    add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(bench.${name} PROPERTIES LABELS bench TIMEOUT 600 PROCESSORS ${BRAMBLIA_COMPUTING_TEST_SLOTS})
  endif()
endfunction()
