# VANTREL_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (the
# "asan" preset); undefined behaviour ends the program as a memory error does, so a test cannot
# pass over it. VANTREL_FUZZ builds the libFuzzer targets of fuzz/ with clang, the same sanitizers
# and coverage for the fuzzer (the "fuzz" preset).
option(VANTREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VANTREL_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(VANTREL_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VANTREL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ (the \"fuzz\" preset)")
endif()

if(VANTREL_SANITIZE OR VANTREL_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VANTREL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Gives every executable made so far in a folder and its subfolders the sanitizers' default options
# and leak suppressions (sanitizer_defaults.cpp), so that tests, test discovery at build time and
# fuzzers all run with them without anything set in the environment.
function(vantrel_add_sanitizer_defaults folder)
  if(NOT (VANTREL_SANITIZE OR VANTREL_FUZZ))
    return()
  endif()
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    vantrel_add_sanitizer_defaults(${subfolder})
  endforeach()
endfunction()
