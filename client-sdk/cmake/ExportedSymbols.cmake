# The library boundary check: the functions and data that libcorservices.so exports (its dynamic symbols in the
# namespace corservices, with the virtual tables of its exported classes) against the list reviewed by hand in the
# tests. Run by CTest as client-sdk.exports: an export the list does not hold fails, and so does a listed one the
# library lost. The list is never written from the library: an export is added to it by hand, in the group that
# says why a host needs it.
#
# Variables: LIBRARY (the built library), LIST (the reviewed list), NM (binutils' nm, whose demangled spelling the
# list uses). Type information is left out: sanitizers add their own.
if(NOT NM)
  message(FATAL_ERROR "nm (binutils) is needed to read the library's exports")
endif()
# The symbols are read twice in the table's own order, mangled and demangled, so that each is selected by its
# mangled name: whether a symbol is the library's own shows there (a function or datum of the namespace, a
# virtual table of one of its classes) and not in the demangled spelling, where a standard library template
# instance over the library's types (which only an unoptimised build leaves out of line) begins with the namespace
# of its return type.
function(read_symbols out)
  execute_process(COMMAND ${NM} -D --defined-only -p ${ARGN} ${LIBRARY}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${LIBRARY}:\n${error}")
  endif()
  string(REPLACE ";" "\\;" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
read_symbols(mangled_lines)
read_symbols(demangled_lines -C)
list(LENGTH mangled_lines count)
list(LENGTH demangled_lines demangled_count)
if(NOT count EQUAL demangled_count)
  message(FATAL_ERROR "${NM} listed ${count} symbols of ${LIBRARY} mangled but ${demangled_count} demangled")
endif()

set(exports "")
foreach(mangled demangled IN ZIP_LISTS mangled_lines demangled_lines)
  if(mangled MATCHES "^[0-9a-fA-F]+ [A-Za-z] _Z(N[KVRHO]*11corservices|TVN11corservices)"
     AND demangled MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.*)$")
    list(APPEND exports "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES exports)
list(SORT exports)

file(STRINGS ${LIST} reviewed REGEX "^[^#]")
list(REMOVE_DUPLICATES reviewed)
set(added ${exports})
list(REMOVE_ITEM added ${reviewed})
set(removed ${reviewed})
list(REMOVE_ITEM removed ${exports})
if(added OR removed)
  list(JOIN added "\n  + " addedText)
  list(JOIN removed "\n  - " removedText)
  message(FATAL_ERROR "The exports of ${LIBRARY} differ from the reviewed list ${LIST}:\n"
    "  + ${addedText}\n  - ${removedText}\n"
    "Hide what a host may not call (CORSERVICES_INTERNAL, or a header of its own under private/); an export a host\n"
    "needs goes into the list by hand, in the group that says why.")
endif()
list(LENGTH exports count)
message(STATUS "${count} exports, as reviewed")
