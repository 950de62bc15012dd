# Unity builds: a target's .cpp files compiled as a few translation units of BRAMBLIA_UNITY_BATCH files each. Most
# of a file's compile time goes to the headers it parses and to optimising the templates they instantiate (signals,
# functions, containers); a batch does both once for all its files.
#
# CMake's own unity files include their sources by absolute path, so a build in another clone misses the compile
# cache on every one of them. Ours include them relative to the unity file, which lies at the same place in every
# clone's build folder. A file's own names must not clash with those of the other files of its target (anonymous
# namespaces and static functions are shared within a batch).
set(BRAMBLIA_UNITY_BATCH 32 CACHE STRING "Source files per unity translation unit (0 or 1: no unity build)")
# Without batches a file is compiled by its absolute path, which is its name in the code too (__FILE__); named from the
# source root instead, a line naming it reads the same from every clone (engine/core/RepositoryPath.h).
if(BRAMBLIA_UNITY_BATCH LESS 2)
  add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
endif()

# Files are batched within their folder, in name order, so adding a file reshuffles only its folder's batches.
# A program's entry (a file named *Main.cpp) stays an object of its own: a static library's objects are linked only
# when a program needs one of their symbols, and a test main that a program with its own main would drag in along
# with its batch would clash. Files given compile options of their own (cmake/CompilerOptions.cmake) are batched
# apart from their folder's other files, with those options on their batch.
function(bramblia_unity target)
  if(BRAMBLIA_UNITY_BATCH LESS 2)
    bramblia_fuzz_coverage_by_file(${target})
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
  set(kept "")
  set(by_group "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    if(path MATCHES "\\.cpp$" AND NOT path MATCHES "Main\\.cpp$")
      cmake_path(GET path PARENT_PATH folder)
      get_source_file_property(options ${path} COMPILE_OPTIONS)
      if(NOT options)
        set(options "")
      endif()
      string(REPLACE ";" " " options "${options}")
      list(APPEND by_group "${folder}|${options}|${path}")
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  list(SORT by_group)

  set(units "")
  set(batch "")
  set(batch_group "")
  set(batch_options "")
  set(count 0)
  foreach(entry IN LISTS by_group ITEMS "||")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(GET parts 1 options)
    set(group "${folder}|${options}")
    list(LENGTH batch batch_size)
    if(batch_size GREATER 0 AND (NOT group STREQUAL batch_group OR batch_size EQUAL BRAMBLIA_UNITY_BATCH))
      bramblia_fuzz_allowlisted(covered ${batch})
      bramblia_write_unity_file(unit ${unity_dir} ${count} ${covered} ${batch})
      separate_arguments(unit_options UNIX_COMMAND "${batch_options}")
      if(covered)
        list(APPEND unit_options -fsanitize=fuzzer-no-link -Wno-pragma-clang-attribute -Wno-ignored-attributes)
      endif()
      set_source_files_properties(${unit} PROPERTIES COMPILE_OPTIONS "${unit_options}")
      list(APPEND units ${unit})
      math(EXPR count "${count} + 1")
      set(batch "")
    endif()
    if(entry STREQUAL "||")
      break()
    endif()
    list(GET parts 2 path)
    list(APPEND batch ${path})
    set(batch_group "${group}")
    set(batch_options "${options}")
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${units} ${kept})
endfunction()

# Without unity batches (and for the fuzz targets' own files): the exploring fuzz build's coverage instrumentation
# for the files its allowlist names.
function(bramblia_fuzz_coverage_by_file target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    bramblia_fuzz_allowlisted(covered ${path})
    if(covered)
      set_property(SOURCE ${path} APPEND PROPERTY COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

# Writes unity file number `index` including `ARGN`; rewritten only when its text changes, so a re-run of CMake
# rebuilds nothing that did not move. In a batch the exploring fuzz build instruments (`covered`), the files its
# allowlist names come first, and the others follow with the instrumentation turned off for every function they
# declare: a function first declared there would stay uninstrumented where a listed file defines it.
function(bramblia_write_unity_file out unity_dir index covered)
  set(file ${unity_dir}/unity_${index}.cpp)
  set(listed_text "")
  set(text "")
  foreach(path IN LISTS ARGN)
    file(RELATIVE_PATH relative ${unity_dir} ${path})
    set(listed FALSE)
    if(covered)
      bramblia_fuzz_allowlisted(listed ${path})
    endif()
    if(listed)
      string(APPEND listed_text "#include \"${relative}\"\n")
    elseif(covered)
      string(APPEND text "#pragma clang attribute push(__attribute__((no_sanitize(\"coverage\"))), apply_to = function)\n"
                         "#include \"${relative}\"\n#pragma clang attribute pop\n")
    else()
      string(APPEND text "#include \"${relative}\"\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${listed_text}${text}" @ONLY)
  set(${out} ${file} PARENT_SCOPE)
endfunction()
