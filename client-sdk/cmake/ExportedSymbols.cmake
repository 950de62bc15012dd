# The library boundary check: every defined dynamic symbol of a library (LIBRARY) against the list reviewed by
# hand (LIST). Run by CTest as client-sdk.exports on libcorservices.so: a symbol the list does not hold fails, and
# so does a listed one the library lost, whatever its namespace (an extern "C" function, a global one, another
# namespace's). The list is never written from the library: an export is added to it by hand, in the group that
# says why a host needs it. Allowed by rule beside the list, because the compiler emits them with what is listed:
# - the type information (typeinfo and its name, and a VTT) of a class the list holds a member or the vtable of;
# - weak symbols of the standard library (template instances over the library's types that a build leaves out of
#   line, their local statics, type information and tables);
# - weak type information of function types, which the sanitizers' function checks emit.
#
# Variables: LIBRARY, LIST, NM (binutils' nm, whose demangled spelling the list uses).
cmake_minimum_required(VERSION 3.25)
if(NOT NM)
  message(FATAL_ERROR "nm (binutils) is needed to read the library's exports")
endif()
# The symbols are read twice in the table's own order, mangled and demangled: the rules look at the mangled name,
# where the namespace of a name shows as it is (in the demangled spelling a template instance begins with the
# namespace of its return type), and the list at the demangled one.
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

file(STRINGS ${LIST} reviewed REGEX "^[^#]")
list(REMOVE_DUPLICATES reviewed)
# One text with a line break around every entry, so that an entry or the start of a member's name is found whole.
list(JOIN reviewed "\n" reviewed_text)
string(REPLACE "\\;" ";" reviewed_text "${reviewed_text}")
set(reviewed_text "\n${reviewed_text}\n")

# True in `out` when the class `name` has a member or its vtable in the list.
function(is_listed_class out name)
  string(FIND "${reviewed_text}" "\nvtable for ${name}\n" table)
  string(FIND "${reviewed_text}" "\n${name}::" member)
  if(table GREATER -1 OR member GREATER -1)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(exports "")
set(unlisted "")
foreach(mangled demangled IN ZIP_LISTS mangled_lines demangled_lines)
  if(mangled STREQUAL "")
    continue()
  endif()
  if(NOT mangled MATCHES "^[0-9a-fA-F]* *([A-Za-z]) ([^ ]+)$")
    message(FATAL_ERROR "${NM} printed a line the check cannot read: ${mangled}")
  endif()
  set(kind ${CMAKE_MATCH_1})
  set(symbol ${CMAKE_MATCH_2})
  if(NOT demangled MATCHES "^[0-9a-fA-F]* *[A-Za-z] (.+)$")
    message(FATAL_ERROR "${NM} printed a line the check cannot read: ${demangled}")
  endif()
  set(name "${CMAKE_MATCH_1}")
  string(REPLACE "\\;" ";" plain_name "${name}")
  string(FIND "${reviewed_text}" "\n${plain_name}\n" at)
  if(at GREATER -1)
    list(APPEND exports "${name}")
    continue()
  endif()
  set(weak FALSE)
  if(kind MATCHES "^[WVu]$")
    set(weak TRUE)
  endif()
  if(weak AND symbol MATCHES "^_Z(GV)?Z?(T[ISV])?N?K?(St|9__gnu_cxx)")
    continue()
  endif()
  if(weak AND symbol MATCHES "^_ZT[IS]F")
    continue()
  endif()
  if(symbol MATCHES "^_ZT[IST]N" AND plain_name MATCHES "^(typeinfo for|typeinfo name for|VTT for) (.+)$")
    is_listed_class(listed "${CMAKE_MATCH_2}")
    if(listed)
      continue()
    endif()
  endif()
  list(APPEND unlisted "${name}")
endforeach()
list(REMOVE_DUPLICATES exports)
list(REMOVE_DUPLICATES unlisted)
list(SORT unlisted)

set(removed ${reviewed})
list(REMOVE_ITEM removed ${exports})
if(unlisted OR removed)
  set(differences "")
  foreach(symbol IN LISTS unlisted)
    string(APPEND differences "  + ${symbol}\n")
  endforeach()
  foreach(symbol IN LISTS removed)
    string(APPEND differences "  - ${symbol}\n")
  endforeach()
  message(FATAL_ERROR "The exports of ${LIBRARY} differ from the reviewed list ${LIST}:\n${differences}"
    "Hide what a host may not call (CORSERVICES_INTERNAL, or a header of its own under private/); an export a host "
    "needs goes into the list by hand, in the group that says why.")
endif()
list(LENGTH exports count)
message(STATUS "${count} exports, as reviewed")
