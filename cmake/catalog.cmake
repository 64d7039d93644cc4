# The asset catalog: one line per built asset, written into the build's assets folder as
# catalog.txt, which the game reads at start to look pictures, fonts and sounds up by name.
#
#   pp_catalog(ASSETS_DIR <dir> [TARGET <name>] [DEPENDS <targets>...])
#     Adds a target (default pp_catalog, part of ALL) that lists <dir>/art/*.png,
#     <dir>/fonts/*.otf|ttf and <dir>/sound/*.ogg after the targets it depends on have built them.
#     The file is rewritten only when its content changes, so nothing downstream rebuilds for nothing.
#
# Lines (fields separated by one space; names and files never contain spaces):
#   picture <name> <file> <width> <height>   a PNG, its size in reference pixels
#   font <name> <file>                       "bold", "regular": the part after the last '-'
#   sound <name> <file> <milliseconds>       an Ogg Vorbis file and its length

set(PP_CATALOG_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(pp_catalog)
  cmake_parse_arguments(ARG "" "ASSETS_DIR;TARGET" "DEPENDS" ${ARGN})
  if(NOT ARG_ASSETS_DIR)
    message(FATAL_ERROR "pp_catalog: ASSETS_DIR is required")
  endif()
  if(NOT ARG_TARGET)
    set(ARG_TARGET pp_catalog)
  endif()
  # No OUTPUT: the set of files may change without any source changing (a sound added on the
  # other pipeline), so the listing runs at every build; it takes a few milliseconds.
  add_custom_target(${ARG_TARGET} ALL
    COMMAND ${CMAKE_COMMAND} -DASSETS_DIR=${ARG_ASSETS_DIR} -P ${PP_CATALOG_CMAKE_DIR}/catalog_write.cmake
    COMMENT "Listing the asset catalog"
    VERBATIM)
  if(ARG_DEPENDS)
    add_dependencies(${ARG_TARGET} ${ARG_DEPENDS})
  endif()
endfunction()
