# MEMPORT.COM, the DOS build: the monitor's core, the console model and
# src/platform/dos compiled as freestanding 16-bit code for a 386, by g++ and
# by clang++, linked flat at offset 100h (a tiny-model .COM program).
#   dos/gcc/MEMPORT.COM, dos/clang/MEMPORT.COM        the program
#   dos/gcc-test/MEMPORT.COM, dos/clang-test/...      the test variant, which
#                                                     saves its screen at exit
find_program(MEMPORT_DOS_GXX NAMES g++ REQUIRED)
find_program(MEMPORT_DOS_CLANGXX NAMES clang++ clang++-14 REQUIRED)
find_program(MEMPORT_DOS_LD NAMES ld.bfd ld REQUIRED)
find_program(MEMPORT_DOS_OBJCOPY NAMES objcopy REQUIRED)

set(DOS_DIR ${PROJECT_SOURCE_DIR}/src/platform/dos)
set(DOS_SOURCES
  ${PROJECT_SOURCE_DIR}/src/front/monitor_state.cpp
  ${PROJECT_SOURCE_DIR}/src/front/startup.cpp
  ${PROJECT_SOURCE_DIR}/src/front/command_loop.cpp
  ${PROJECT_SOURCE_DIR}/src/values/address_model.cpp
  ${PROJECT_SOURCE_DIR}/src/values/notations.cpp
  ${PROJECT_SOURCE_DIR}/src/access/access_operations.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/console_model.cpp
  ${DOS_DIR}/entry.S
  ${DOS_DIR}/dos_start.cpp
  ${DOS_DIR}/dos_console.cpp
  ${DOS_DIR}/machine_access.cpp
  ${DOS_DIR}/far_call.S
  ${DOS_DIR}/screen_dump.cpp
  ${DOS_DIR}/runtime.cpp)

set(DOS_FLAGS
  -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-pie -nostdlib
  -fno-asynchronous-unwind-tables -fno-stack-protector -fno-threadsafe-statics
  -fcf-protection=none -fomit-frame-pointer -Os -std=c++17 -Wall -Wextra
  -I${PROJECT_SOURCE_DIR}/src/front -I${PROJECT_SOURCE_DIR}/src/values
  -I${PROJECT_SOURCE_DIR}/src/access -I${PROJECT_SOURCE_DIR}/src/platform -I${DOS_DIR})
set(DOS_GCC_FLAGS -m16 -mpreferred-stack-boundary=2)
set(DOS_CLANG_FLAGS --target=i386-unknown-none-code16)

# One variant: NAME, compiler, its target flags (a list variable's name),
# then any further flags.
function(add_dos_program name compiler target_flags)
  set(dir ${CMAKE_BINARY_DIR}/dos/${name})
  file(MAKE_DIRECTORY ${dir})
  set(objects)
  foreach(source ${DOS_SOURCES})
    get_filename_component(base ${source} NAME)
    set(object ${dir}/${base}.o)
    add_custom_command(OUTPUT ${object}
      COMMAND ${compiler} ${${target_flags}} ${DOS_FLAGS} ${ARGN}
        -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source}
      DEPFILE ${object}.d
      COMMENT "DOS ${name}: ${base}"
      VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${dir}/memport.elf
    COMMAND ${MEMPORT_DOS_LD} -m elf_i386 --no-warn-rwx-segments -T ${DOS_DIR}/memport.ld
      -Map ${dir}/memport.map -o ${dir}/memport.elf ${objects}
    DEPENDS ${objects} ${DOS_DIR}/memport.ld
    VERBATIM)
  add_custom_command(OUTPUT ${dir}/MEMPORT.COM
    COMMAND ${MEMPORT_DOS_OBJCOPY} -O binary ${dir}/memport.elf ${dir}/MEMPORT.COM
    DEPENDS ${dir}/memport.elf
    COMMENT "DOS ${name}: MEMPORT.COM"
    VERBATIM)
  add_custom_target(memport-dos-${name} ALL DEPENDS ${dir}/MEMPORT.COM)
endfunction()

add_dos_program(gcc ${MEMPORT_DOS_GXX} DOS_GCC_FLAGS)
add_dos_program(clang ${MEMPORT_DOS_CLANGXX} DOS_CLANG_FLAGS)
add_dos_program(gcc-test ${MEMPORT_DOS_GXX} DOS_GCC_FLAGS -DMEMPORT_SCREEN_DUMP)
add_dos_program(clang-test ${MEMPORT_DOS_CLANGXX} DOS_CLANG_FLAGS -DMEMPORT_SCREEN_DUMP)
set(MEMPORT_DOS_TEST_PROGRAM_gcc ${CMAKE_BINARY_DIR}/dos/gcc-test/MEMPORT.COM)
set(MEMPORT_DOS_TEST_PROGRAM_clang ${CMAKE_BINARY_DIR}/dos/clang-test/MEMPORT.COM)

if(BUILD_TESTING)
  add_subdirectory(tests/dos)
endif()
