# Sound assets: every recipe in assets/sound/*.sfx is synthesised by our own tool, pp-sfx, into
# a WAV file at build time, which oggenc (vorbis-tools) encodes as the Ogg Vorbis file the game
# ships: a tenth of the size. A sound is rebuilt only when its recipe or the tool changes.
#
#   pp_sounds(OUTPUT_DIR <dir>        where <name>.ogg files go (required)
#             [SOURCE_DIR <dir>]      where the recipes are; default assets/sound
#             [WAV_DIR <dir>]         where the synthesised <name>.wav files stay (not shipped);
#                                     default <build>/sound-wav
#             [TARGET <name>]         the target that builds them all; default pp_sounds
#             [FILES_VAR <var>])      set to the list of Ogg paths in the caller's scope
#
# The tool must run on the build machine. In a normal build that is the pp-sfx target of
# tools/sfx (add_subdirectory(tools) first). When cross-compiling, or with PP_SFX_HOST_BUILD=ON,
# tools/sfx is built separately with the host's compiler. PP_SFX_EXECUTABLE may name a prebuilt
# tool instead.

option(PP_SFX_HOST_BUILD "Build pp-sfx as a separate host project (implied when cross-compiling)" OFF)
set(PP_SFX_EXECUTABLE "" CACHE FILEPATH "A prebuilt pp-sfx to render sounds with (optional)")
find_program(PP_OGGENC oggenc DOC "The Ogg Vorbis encoder of vorbis-tools")
# Vorbis quality (-1 to 10). 2 keeps every synthesised sound's loudness within 2 dB of its recipe
# and its loop seam free of clicks (tests/tools/ogg_assets_test.cpp); the music (mono, 22050 Hz)
# comes to about 37 kbit/s, a ninth of its WAV.
set(PP_OGG_QUALITY 2 CACHE STRING "oggenc quality of the shipped sounds")

function(pp_sounds)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR;SOURCE_DIR;WAV_DIR;TARGET;FILES_VAR" "" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pp_sounds: unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_OUTPUT_DIR)
    message(FATAL_ERROR "pp_sounds: OUTPUT_DIR is required")
  endif()
  if(NOT ARG_SOURCE_DIR)
    set(ARG_SOURCE_DIR ${PROJECT_SOURCE_DIR}/assets/sound)
  endif()
  if(NOT ARG_WAV_DIR)
    set(ARG_WAV_DIR ${CMAKE_BINARY_DIR}/sound-wav)
  endif()
  if(NOT ARG_TARGET)
    set(ARG_TARGET pp_sounds)
  endif()
  if(NOT PP_OGGENC)
    message(FATAL_ERROR "pp_sounds: oggenc is missing; scripts/deps installs it (vorbis-tools)")
  endif()

  if(PP_SFX_EXECUTABLE)
    set(tool ${PP_SFX_EXECUTABLE})
    set(tool_depends ${PP_SFX_EXECUTABLE})
  elseif(CMAKE_CROSSCOMPILING OR PP_SFX_HOST_BUILD)
    include(ExternalProject)
    set(host_dir ${CMAKE_BINARY_DIR}/host-tools/sfx)
    set(tool ${host_dir}/pp-sfx${CMAKE_HOST_EXECUTABLE_SUFFIX})
    if(NOT TARGET pp_sfx_host)
      ExternalProject_Add(pp_sfx_host
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/sfx
        BINARY_DIR ${host_dir}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${tool})
    endif()
    set(tool_depends pp_sfx_host ${tool})
  else()
    if(NOT TARGET pp-sfx)
      message(FATAL_ERROR "pp_sounds: the pp-sfx target is missing; call add_subdirectory(tools) first")
    endif()
    set(tool $<TARGET_FILE:pp-sfx>)
    set(tool_depends pp-sfx)
  endif()

  file(GLOB recipes CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/*.sfx)
  if(NOT recipes)
    message(FATAL_ERROR "pp_sounds: no recipes (*.sfx) in ${ARG_SOURCE_DIR}")
  endif()
  # A sound whose recipe was removed leaves the build's assets with it, and so does a WAV of a
  # build from before the game shipped Ogg files.
  file(GLOB built ${ARG_OUTPUT_DIR}/*.ogg ${ARG_OUTPUT_DIR}/*.wav)
  foreach(file IN LISTS built)
    get_filename_component(name ${file} NAME_WE)
    get_filename_component(ext ${file} EXT)
    if(ext STREQUAL ".wav" OR NOT EXISTS ${ARG_SOURCE_DIR}/${name}.sfx)
      file(REMOVE ${file})
    endif()
  endforeach()

  set(outputs)
  foreach(recipe IN LISTS recipes)
    get_filename_component(name ${recipe} NAME_WE)
    set(wav ${ARG_WAV_DIR}/${name}.wav)
    set(ogg ${ARG_OUTPUT_DIR}/${name}.ogg)
    add_custom_command(
      OUTPUT ${wav}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_WAV_DIR}
      COMMAND ${tool} ${recipe} ${wav}
      DEPENDS ${recipe} ${tool_depends}
      COMMENT "Synthesising sound ${name}"
      VERBATIM)
    # A fixed stream serial number, so the same sound always gives the same file.
    add_custom_command(
      OUTPUT ${ogg}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIR}
      COMMAND ${PP_OGGENC} --quiet --quality ${PP_OGG_QUALITY} --serial 1 --output ${ogg} ${wav}
      DEPENDS ${wav}
      COMMENT "Encoding sound ${name}"
      VERBATIM)
    list(APPEND outputs ${ogg})
  endforeach()
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs})
  if(ARG_FILES_VAR)
    set(${ARG_FILES_VAR} ${outputs} PARENT_SCOPE)
  endif()
endfunction()
