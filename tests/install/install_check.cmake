# Installs the build under a fresh prefix, as a newcomer would, and plays the installed game from
# another folder: it finds its own assets (not the build's), and relative paths are the caller's.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch folder> -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/any/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()
foreach(file bin/pouch-parlor share/pouch-parlor/assets/catalog.txt
             share/applications/pouch-parlor.desktop share/icons/hicolor/256x256/apps/pouch-parlor.png
             share/man/man6/pouch-parlor.6)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
set(game ${CMAKE_COMMAND} -E env --unset=POUCH_PARLOR_ASSETS ${prefix}/bin/pouch-parlor)

# The desktop entry starts the program by name with its icon; the man page has every option.
file(READ ${prefix}/share/applications/pouch-parlor.desktop entry)
if(NOT entry MATCHES "\nExec=pouch-parlor\n" OR NOT entry MATCHES "\nIcon=pouch-parlor\n")
  message(FATAL_ERROR "the desktop entry does not start pouch-parlor with its icon:\n${entry}")
endif()
execute_process(COMMAND ${game} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
file(READ ${prefix}/share/man/man6/pouch-parlor.6 man)
string(REGEX MATCHALL "\n  --[a-z-]+" options "${help}")
list(LENGTH options count)
if(NOT rc EQUAL 0 OR count LESS 10)
  message(FATAL_ERROR "--help of the installed program failed (${rc}) or lists few options:\n${help}")
endif()
foreach(option IN LISTS options)
  string(STRIP "${option}" option)
  string(REPLACE "-" "\\-" in_roff "${option}")
  string(FIND "${man}" "\\fB${in_roff}\\fR" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the man page does not describe ${option}")
  endif()
endforeach()

# Played from another folder: the screenshot lands where the player stands.
file(MAKE_DIRECTORY ${WORK_DIR}/player)
execute_process(COMMAND ${game} --headless --seconds 1 --data-dir ${WORK_DIR}/data --screenshot shot.png
                WORKING_DIRECTORY ${WORK_DIR}/player RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK_DIR}/player/shot.png)
  message(FATAL_ERROR "the installed game did not play from another folder (${rc}): ${err}")
endif()

# Its own assets: with one of its pictures gone it stops, naming the installed file.
file(REMOVE ${prefix}/share/pouch-parlor/assets/art/app_icon.png)
execute_process(COMMAND ${game} --headless --frames 1 --data-dir ${WORK_DIR}/data
                WORKING_DIRECTORY ${WORK_DIR}/player RESULT_VARIABLE rc ERROR_VARIABLE err)
string(FIND "${err}" "${prefix}/share/pouch-parlor/assets" named)
if(rc EQUAL 0 OR named EQUAL -1)
  message(FATAL_ERROR "the installed game does not read its installed assets (${rc}): ${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
