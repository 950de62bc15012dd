# Run by CTest: installs the services library from the build tree into a scratch prefix, then configures, builds
# and runs the tiny host project of tests/client-sdk-install against the installed package.
# Variables: BUILD_DIR, WORK_DIR, HOST_SOURCE, GENERATOR, CXX_COMPILER, HOST_FLAGS; BUILD_ONLY (build the host
# without running it); CCACHE_PROGRAM and CCACHE_BASEDIR (the compile cache and the root its paths are hashed from,
# so that a run in another clone gets the host's objects from an earlier one).
function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
  message(STATUS "${what}: ok")
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(host_build ${WORK_DIR}/host)
file(REMOVE_RECURSE ${WORK_DIR})

run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component corservices)
set(launcher "")
if(CCACHE_PROGRAM)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM})
  # The host's build inherits these, as the main build's launcher sets them.
  set(ENV{CCACHE_BASEDIR} ${CCACHE_BASEDIR})
  set(ENV{CCACHE_NOHASHDIR} true)
endif()
run_step("configure host" ${CMAKE_COMMAND} -S ${HOST_SOURCE} -B ${host_build} -G ${GENERATOR}
  ${launcher}
  -DCMAKE_BUILD_TYPE=Debug
  -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
run_step("build host" ${CMAKE_COMMAND} --build ${host_build})
if(NOT BUILD_ONLY)
  run_step("run host" ${host_build}/corservices_install_host)
endif()
