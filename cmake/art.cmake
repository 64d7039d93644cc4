# Build-time art: SVG sources rasterised to PNG at their reference size, and the game's font.
#
#   pp_art(OUTPUT_DIR <dir> [SOURCE_DIR <dir>] [TARGET <name>])
#     Rasterises every <SOURCE_DIR>/*.svg (default assets/art) into <OUTPUT_DIR>/<name>.png with
#     rsvg-convert, reduced to a palette by pngquant where it keeps quality 90, then packed by optipng. Each picture has its own rule, so only a changed source is rasterised again.
#     A source breaking the conventions of docs/art.md fails the build, naming the file.
#
#   pp_fonts(OUTPUT_DIR <dir> [TARGET <name>])
#     Copies Comic Neue Regular and Bold from the system (Debian fonts-comic-neue).
#
# Both targets are part of ALL, and each registers a test that checks what the build left.

set(PP_ART_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(pp_art)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR;SOURCE_DIR;TARGET" "" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    message(FATAL_ERROR "pp_art: OUTPUT_DIR is required")
  endif()
  if(NOT ARG_SOURCE_DIR)
    set(ARG_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/art)
  endif()
  if(NOT ARG_TARGET)
    set(ARG_TARGET pp_art)
  endif()

  find_program(PP_RSVG_CONVERT rsvg-convert)
  if(NOT PP_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert was not found; it comes with Debian's librsvg2-bin. "
                        "Run scripts/deps to install what the build needs.")
  endif()
  find_program(PP_PNGQUANT pngquant)
  if(NOT PP_PNGQUANT)
    message(FATAL_ERROR "pngquant was not found; it comes with Debian's pngquant. "
                        "Run scripts/deps to install what the build needs.")
  endif()
  find_program(PP_OPTIPNG optipng)
  if(NOT PP_OPTIPNG)
    message(FATAL_ERROR "optipng was not found; it comes with Debian's optipng. "
                        "Run scripts/deps to install what the build needs.")
  endif()

  file(GLOB sources CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/*.svg)
  if(NOT sources)
    message(FATAL_ERROR "pp_art: no SVG sources in ${ARG_SOURCE_DIR}")
  endif()

  # A picture whose source was removed or renamed leaves the build's assets with it.
  file(GLOB built ${ARG_OUTPUT_DIR}/*.png)
  foreach(png IN LISTS built)
    get_filename_component(name ${png} NAME_WE)
    if(NOT EXISTS ${ARG_SOURCE_DIR}/${name}.svg)
      file(REMOVE ${png})
    endif()
  endforeach()

  set(outputs)
  foreach(svg IN LISTS sources)
    get_filename_component(name ${svg} NAME_WE)
    if(NOT name MATCHES "^[a-z][a-z0-9_]*$")
      message(FATAL_ERROR "pp_art: ${svg}: art file names are snake_case (a-z, 0-9, _)")
    endif()
    set(png ${ARG_OUTPUT_DIR}/${name}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -DRSVG=${PP_RSVG_CONVERT} -DPNGQUANT=${PP_PNGQUANT} -DOPTIPNG=${PP_OPTIPNG} -DSVG=${svg} -DPNG=${png}
              -P ${PP_ART_CMAKE_DIR}/art_rasterise.cmake
      DEPENDS ${svg} ${PP_ART_CMAKE_DIR}/art_rasterise.cmake
      COMMENT "Rasterising art/${name}.svg"
      VERBATIM)
    list(APPEND outputs ${png})
  endforeach()
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs})
  add_test(NAME art.rasterised
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${ARG_SOURCE_DIR} -DOUTPUT_DIR=${ARG_OUTPUT_DIR}
                   -P ${PP_ART_CMAKE_DIR}/art_check.cmake)
endfunction()

function(pp_fonts)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR;TARGET" "" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    message(FATAL_ERROR "pp_fonts: OUTPUT_DIR is required")
  endif()
  if(NOT ARG_TARGET)
    set(ARG_TARGET pp_fonts)
  endif()

  # Debian ships Comic Neue as OpenType; SDL2_ttf (FreeType) reads it like TrueType.
  set(font_dirs /usr/share/fonts/opentype/comic-neue /usr/share/fonts/truetype/comic-neue)
  set(outputs)
  foreach(face IN ITEMS Regular Bold)
    unset(PP_FONT_${face} CACHE) # look again at every configure, so a removed font is noticed
    find_file(PP_FONT_${face} NAMES ComicNeue-${face}.otf ComicNeue-${face}.ttf
              PATHS ${font_dirs} NO_DEFAULT_PATH)
    if(NOT PP_FONT_${face})
      list(JOIN font_dirs " or " where)
      message(FATAL_ERROR "The font Comic Neue ${face} was not found in ${where}; it comes "
                          "with Debian's fonts-comic-neue. Run scripts/deps to install what the "
                          "build needs.")
    endif()
    get_filename_component(file ${PP_FONT_${face}} NAME)
    set(out ${ARG_OUTPUT_DIR}/${file})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DSRC=${PP_FONT_${face}} -DDST=${out}
              -P ${PP_ART_CMAKE_DIR}/art_copy_font.cmake
      DEPENDS ${PP_ART_CMAKE_DIR}/art_copy_font.cmake
      COMMENT "Copying font ${file}"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  # The system fonts are not listed as dependencies: if one is removed after configure, a build
  # that needs the copy gets the copy step's message naming it and scripts/deps, instead of the
  # build tool's bare "missing and no known rule to make it".
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs})
  add_test(NAME art.fonts
           COMMAND ${CMAKE_COMMAND} -DFONTS=${PP_FONT_Regular}\;${PP_FONT_Bold}
                   -DOUTPUT_DIR=${ARG_OUTPUT_DIR} -P ${PP_ART_CMAKE_DIR}/art_check_fonts.cmake)
endfunction()
