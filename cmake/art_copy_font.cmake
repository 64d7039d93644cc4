# Copies one font file: cmake -DSRC=... -DDST=... -P art_copy_font.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS ${SRC})
  message(FATAL_ERROR "The font ${SRC} is missing; it comes with Debian's fonts-comic-neue. "
                      "Run scripts/deps to install what the build needs.")
endif()
get_filename_component(dir ${DST} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(COPY_FILE ${SRC} ${DST} ONLY_IF_DIFFERENT)
