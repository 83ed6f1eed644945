# The web version: meadowdash.js, meadowdash.wasm and meadowdash.data (the resources and the
# two DejaVu faces, since a browser has no system fonts to read), with the page, its manifest
# and service worker from web/ beside them.
set(MEADOWDASH_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Where the DejaVu faces are read from")
set(web_library_functions ${CMAKE_BINARY_DIR}/web-library-functions.txt)
# SDL's web code calls these; a '$' in a -s value would not survive the build tool's shell, so
# the setting is read from a file.
file(WRITE ${web_library_functions}
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
set_target_properties(meadowdash PROPERTIES SUFFIX ".js")
target_link_options(meadowdash PRIVATE
  -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
  "@${web_library_functions}"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${MEADOWDASH_FONT_DIR}/DejaVuSans.ttf@/data/Fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${MEADOWDASH_FONT_DIR}/DejaVuSans-Bold.ttf@/data/Fonts/DejaVuSans-Bold.ttf")
set_property(TARGET meadowdash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
file(GLOB web_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
  ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/*.css)
# The page's own notices, in the game's languages, from the game's language files.
file(GLOB web_language_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/Languages/values*.txt)
set(web_page_texts ${CMAKE_BINARY_DIR}/page-texts.js)
add_custom_command(OUTPUT ${web_page_texts}
  COMMAND ${CMAKE_COMMAND} -DLANGUAGES=${CMAKE_SOURCE_DIR}/data/Languages -DOUT=${web_page_texts}
    -P ${CMAKE_SOURCE_DIR}/cmake/PageTexts.cmake
  DEPENDS ${web_language_files} ${CMAKE_SOURCE_DIR}/cmake/PageTexts.cmake
  COMMENT "Writing the page's texts" VERBATIM)
add_custom_target(meadowdash_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${web_page_files} ${CMAKE_BINARY_DIR}
  DEPENDS ${web_page_files} ${web_page_texts}
  COMMENT "Copying the page")

# The home-screen icons, painted by the desktop build's level tool, as the desktop's are.
set(MEADOWDASH_ICON_PAINTER "" CACHE FILEPATH "A meadowdash-levels built for this machine, to paint the icons")
if(MEADOWDASH_ICON_PAINTER)
  set(web_icons)
  foreach(size 192 512)
    set(icon ${CMAKE_BINARY_DIR}/icon-${size}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${MEADOWDASH_ICON_PAINTER} icon ${size} ${icon}
      DEPENDS ${MEADOWDASH_ICON_PAINTER}
      COMMENT "Painting the ${size}x${size} icon" VERBATIM)
    list(APPEND web_icons ${icon})
  endforeach()
  add_custom_target(meadowdash_web_icons ALL DEPENDS ${web_icons})
else()
  message(WARNING "No MEADOWDASH_ICON_PAINTER: the page has no home-screen icons (scripts/web sets it)")
endif()
