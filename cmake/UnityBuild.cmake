# Unity builds: a target's .cpp files compiled as a few translation units of BRAMBLIA_UNITY_BATCH files each. Most
# of a file's compile time goes to the headers it parses and to optimising the templates they instantiate (signals,
# functions, containers); a batch does both once for all its files.
#
# CMake's own unity files include their sources by absolute path, so a build in another clone misses the compile
# cache on every one of them. Ours include them relative to the unity file, which lies at the same place in every
# clone's build folder. A file's own names must not clash with those of the other files of its target (anonymous
# namespaces and static functions are shared within a batch).
set(BRAMBLIA_UNITY_BATCH 32 CACHE STRING "Source files per unity translation unit (0 or 1: no unity build)")

# Files are batched within their folder, in name order, so adding a file reshuffles only its folder's batches.
# A program's entry (a file named *Main.cpp) stays an object of its own: a static library's objects are linked only
# when a program needs one of their symbols, and a test main that a program with its own main would drag in along
# with its batch would clash. A file with compile options of its own (bramblia_sanitized_file_optimisation) stays an
# object of its own too, so that they apply to it alone.
function(bramblia_unity target)
  if(BRAMBLIA_UNITY_BATCH LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
  set(kept "")
  set(by_folder "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    get_source_file_property(own_options ${path} COMPILE_OPTIONS)
    if(path MATCHES "\\.cpp$" AND NOT path MATCHES "Main\\.cpp$" AND NOT own_options)
      cmake_path(GET path PARENT_PATH folder)
      list(APPEND by_folder "${folder}|${path}")
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  list(SORT by_folder)

  set(units "")
  set(batch "")
  set(batch_folder "")
  set(count 0)
  foreach(entry IN LISTS by_folder ITEMS "|")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(LENGTH batch batch_size)
    if(batch_size GREATER 0 AND (NOT folder STREQUAL batch_folder OR batch_size EQUAL BRAMBLIA_UNITY_BATCH))
      bramblia_write_unity_file(unit ${unity_dir} ${count} ${batch})
      list(APPEND units ${unit})
      math(EXPR count "${count} + 1")
      set(batch "")
    endif()
    if(entry STREQUAL "|")
      break()
    endif()
    list(GET parts 1 path)
    list(APPEND batch ${path})
    set(batch_folder ${folder})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${units} ${kept})
endfunction()

# Writes unity file number `index` including `ARGN`; rewritten only when its text changes, so a re-run of CMake
# rebuilds nothing that did not move.
function(bramblia_write_unity_file out unity_dir index)
  set(file ${unity_dir}/unity_${index}.cpp)
  set(text "")
  foreach(path IN LISTS ARGN)
    file(RELATIVE_PATH relative ${unity_dir} ${path})
    string(APPEND text "#include \"${relative}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
  set(${out} ${file} PARENT_SCOPE)
endfunction()
