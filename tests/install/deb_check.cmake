# Packs the build as a Debian package (cpack -G DEB) and checks what the package holds.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch folder> -DCPACK=<cpack> -P deb_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB packages ${WORK_DIR}/pouch-parlor_*.deb)
if(NOT rc EQUAL 0 OR NOT packages)
  message(FATAL_ERROR "cpack -G DEB made no package (${rc}):\n${out}\n${err}")
endif()
execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents RESULT_VARIABLE rc)
foreach(file usr/bin/pouch-parlor usr/share/pouch-parlor/assets/catalog.txt
             usr/share/applications/pouch-parlor.desktop
             usr/share/icons/hicolor/256x256/apps/pouch-parlor.png usr/share/man/man6/pouch-parlor.6)
  string(FIND "${contents}" " ./${file}\n" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the package has no ${file}:\n${contents}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb --field ${packages} Package Section Depends OUTPUT_VARIABLE fields)
if(NOT fields MATCHES "Package: pouch-parlor" OR NOT fields MATCHES "Section: games"
   OR NOT fields MATCHES "libsdl2-2.0-0" OR NOT fields MATCHES "libsqlite3-0")
  message(FATAL_ERROR "the package's fields are not the game's:\n${fields}")
endif()
# The game decodes its Ogg Vorbis sounds itself; no mixer library with its codecs comes along.
if(fields MATCHES "libsdl2-mixer")
  message(FATAL_ERROR "the package depends on a mixer library the game does not use:\n${fields}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
