# Rasterises one SVG to PNG at its own size:
#   cmake -DRSVG=... -DPNGQUANT=... -DOPTIPNG=... -DSVG=... -DPNG=... -P art_rasterise.cmake
# Checks the conventions of docs/art.md first, so a picture that the renderer would silently get
# wrong fails here, naming the file.
cmake_minimum_required(VERSION 3.25)

file(READ ${SVG} text)

string(REGEX MATCH "<svg[^>]*>" root "${text}")
if(NOT root)
  message(FATAL_ERROR "${SVG}: no <svg> root element")
endif()
string(REGEX MATCH "[ \t\n]width=\"([0-9]+)\"" _ "${root}")
set(width ${CMAKE_MATCH_1})
string(REGEX MATCH "[ \t\n]height=\"([0-9]+)\"" _ "${root}")
set(height ${CMAKE_MATCH_1})
string(REGEX MATCH "viewBox=\"0 0 ([0-9]+) ([0-9]+)\"" _ "${root}")
set(vb_width ${CMAKE_MATCH_1})
set(vb_height ${CMAKE_MATCH_2})
if(NOT width OR NOT height OR NOT vb_width OR NOT vb_height)
  message(FATAL_ERROR "${SVG}: the root needs whole-pixel width, height and viewBox=\"0 0 W H\"")
endif()
if(NOT width EQUAL vb_width OR NOT height EQUAL vb_height)
  message(FATAL_ERROR "${SVG}: width/height (${width}x${height}) differ from the viewBox "
                      "(${vb_width}x${vb_height}); art is drawn at reference pixels")
endif()

# Text is drawn by the game; pictures stand alone; rsvg-convert drops feDropShadow without a word.
foreach(banned IN ITEMS "<text" "<image" "<foreignObject" "<feDropShadow" "href=\"http"
                        "href=\"file" "href=\"data:" "url(http" "@import")
  string(FIND "${text}" "${banned}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${SVG}: '${banned}' is not allowed in art sources (see docs/art.md)")
  endif()
endforeach()

get_filename_component(dir ${PNG} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${RSVG} --format=png --output=${PNG}.tmp ${SVG}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE ${PNG}.tmp)
  message(FATAL_ERROR "${SVG}: rsvg-convert failed: ${err}")
endif()
# Flat colours, soft gradients and fine grain all fit a palette of 256 RGBA entries with dithering
# that no eye finds: pngquant makes one when it can keep the picture at quality 90 or better, and
# about halves the bytes (the shipped game is mostly art). A picture it cannot keep that well (exit
# code 99) stays full RGBA. Either way the game reads it with libpng (platform/sdl/png_file).
execute_process(COMMAND ${PNGQUANT} --quality=90-100 --speed 1 --strip --force --output ${PNG}.q.tmp
                        -- ${PNG}.tmp
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  file(RENAME ${PNG}.q.tmp ${PNG}.tmp)
elseif(NOT rc EQUAL 99)
  file(REMOVE ${PNG}.tmp ${PNG}.q.tmp)
  message(FATAL_ERROR "${SVG}: pngquant failed: ${err}")
endif()
# rsvg-convert compresses quickly, not well; optipng packs the same pixels in fewer bytes, keeping
# the colour type and bit depth (-nc -nb) that the step above chose.
execute_process(COMMAND ${OPTIPNG} -quiet -o2 -nc -nb ${PNG}.tmp RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE ${PNG}.tmp)
  message(FATAL_ERROR "${SVG}: optipng failed: ${err}")
endif()
file(RENAME ${PNG}.tmp ${PNG})
