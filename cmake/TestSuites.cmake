# Run by CTest when it starts (see bramblia_add_test_suites): lists the test suites of BINARY and adds one test per
# suite, named <binary's name>.<suite> (two binaries may have suites of one name), running the binary with a filter
# for it, in a folder of its own (ENTRY_FOLDERS/<entry>, its scratch, with its working folder work/ inside), under a
# time limit. The list is kept in LIST_FILE and made anew only when the binary is newer than it; the folders are made
# each time.
#
# Variables: BINARY, LIST_FILE, LABELS, PROCESSORS (the suites' slots), LONG_ENTRIES (the entries that start first,
# longest first: BRAMBLIA_LONG_TEST_ENTRIES), TIME_LIMIT and LONG_TIME_LIMIT (seconds, for the others and for the
# long ones), ENTRY_FOLDERS, WHOLE_ENTRY (the entry of the whole binary, whose folder is made here too; empty for
# none) and INCLUDE_FILE (the file that sets these, newer than the list once they change).

# The folder of entry `test`: a suite of a parameterised test has a slash in its name.
function(entry_folder test out)
  string(REPLACE "/" "." name "${test}")
  set(${out} "${ENTRY_FOLDERS}/${name}" PARENT_SCOPE)
endfunction()

if(WHOLE_ENTRY)
  entry_folder("${WHOLE_ENTRY}" whole_folder)
  file(MAKE_DIRECTORY "${whole_folder}/work")
endif()

get_filename_component(binary_name "${BINARY}" NAME)
if(NOT EXISTS "${BINARY}")
  add_test("${binary_name}.not-built" "${BINARY}")
  return()
endif()

file(MAKE_DIRECTORY "${ENTRY_FOLDERS}")
if(NOT EXISTS "${LIST_FILE}" OR "${BINARY}" IS_NEWER_THAN "${LIST_FILE}" OR "${INCLUDE_FILE}" IS_NEWER_THAN "${LIST_FILE}")
  execute_process(COMMAND "${BINARY}" --gtest_list_tests
                  WORKING_DIRECTORY "${ENTRY_FOLDERS}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(WARNING "Listing the tests of ${BINARY} failed (${result}):\n${errors}")
    add_test("${binary_name}.listing" "${BINARY}" --gtest_list_tests)
    return()
  endif()

  set(script "")
  list(LENGTH LONG_ENTRIES long_count)
  # A typed or parameterised test's line carries a comment with its type or value, which may hold anything.
  string(REGEX REPLACE "#[^\n]*" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # A suite's line starts in the first column and ends its name with a dot; its tests' lines are indented.
    if(line MATCHES "^([^ ][^ ]*)\\. *$")
      set(suite "${CMAKE_MATCH_1}")
      set(test "${binary_name}.${suite}")
      list(FIND LONG_ENTRIES "${test}" long_index)
      set(cost 0)
      set(limit ${TIME_LIMIT})
      if(long_index GREATER_EQUAL 0)
        math(EXPR cost "${long_count} - ${long_index}")
        set(limit ${LONG_TIME_LIMIT})
      endif()
      entry_folder("${test}" folder)
      string(APPEND script
        "file(MAKE_DIRECTORY [==[${folder}/work]==])\n"
        "add_test([==[${test}]==] [==[${BINARY}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${test}]==] PROPERTIES LABELS [==[${LABELS}]==] "
        "ENVIRONMENT [==[BRAMBLIA_TEST_TMP=${folder}]==] WORKING_DIRECTORY [==[${folder}/work]==] "
        "PROCESSORS [==[${PROCESSORS}]==] COST ${cost} TIMEOUT ${limit})\n")
    endif()
  endforeach()
  file(WRITE "${LIST_FILE}" "${script}")
endif()
include("${LIST_FILE}")
