# The export check's own test, run by CTest as client-sdk.exports-check on the two probe libraries: the check takes
# the clean one against its list, refuses the one with stray exports naming each of them, and refuses a list entry
# the library lacks.
# Variables: CHECK (ExportedSymbols.cmake), CLEAN and STRAY (the probe libraries), LIST (their reviewed list), NM,
# WORK_DIR.
function(run_check library list result_out output_out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARY=${library} -DLIST=${list} -DNM=${NM} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_out} ${result} PARENT_SCOPE)
  set(${output_out} "${output}" PARENT_SCOPE)
endfunction()

function(expect_named output)
  foreach(part IN LISTS ARGN)
    string(FIND "${output}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "The export check did not name \"${part}\":\n${output}")
    endif()
  endforeach()
endfunction()

run_check(${CLEAN} ${LIST} result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The export check refused the probe's reviewed exports:\n${output}")
endif()

run_check(${STRAY} ${LIST} result output)
if(result EQUAL 0)
  message(FATAL_ERROR "The export check took the stray exports:\n${output}")
endif()
expect_named("${output}" "+ strayCFunction" "+ strayGlobalFunction()" "+ other::strayFunction()"
  "+ vtable for corservices::Unlisted" "+ typeinfo for corservices::Unlisted")

file(MAKE_DIRECTORY ${WORK_DIR})
file(READ ${LIST} listed)
file(WRITE ${WORK_DIR}/lost.txt "${listed}corservices::lost()\n")
run_check(${CLEAN} ${WORK_DIR}/lost.txt result output)
if(result EQUAL 0)
  message(FATAL_ERROR "The export check took a listed export the library lacks:\n${output}")
endif()
expect_named("${output}" "- corservices::lost()")
message(STATUS "The export check names stray and lost exports")
