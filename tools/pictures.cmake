# Every picture is an SVG source in assets/. The build renders each one into
# bare rasters at the size the windows show it, for ordinary and
# double-density screens (<name>.raster, <name>@2x.raster), and the icon at
# the window icon's sides (icon-<side>.raster); the game reads those and never
# parses SVG or decodes an image format to start (either would also load Qt's
# image plugins). The sources are compiled in beside them for screens of any
# other density. Code addresses pictures by name (":/assets/<name>..."),
# never by a path on disk.
#
# A picture with words has a variant per language besides Russian, the
# original, in assets/<language>/ under the same name and of the same size;
# it is built the same way and addressed as "<language>/<name>".
file(GLOB GRAX_SVGS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.svg)
file(GLOB GRAX_TRANSLATED_SVGS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*/*.svg)
# The window icon's sides; the code gets them as GRAX_WINDOW_ICON_SIDES.
set(window_icon_sides 16 24 32 48 72)

set(raster_dir ${CMAKE_CURRENT_BINARY_DIR}/raster)
set(raster_args)
set(rasters)
set(raster_subdirs)
foreach(svg ${GRAX_TRANSLATED_SVGS})
  get_filename_component(dir ${svg} DIRECTORY)
  get_filename_component(language ${dir} NAME)
  list(APPEND raster_subdirs ${raster_dir}/${language})
endforeach()
list(REMOVE_DUPLICATES raster_subdirs)
foreach(svg ${GRAX_SVGS} ${GRAX_TRANSLATED_SVGS})
  file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR}/assets ${svg})
  string(REGEX REPLACE "\\.svg$" "" name ${name})
  list(APPEND raster_args ${svg} ${raster_dir}/${name}.raster @1 ${raster_dir}/${name}@2x.raster @2)
  list(APPEND rasters ${raster_dir}/${name}.raster ${raster_dir}/${name}@2x.raster)
  if(name STREQUAL "icon")
    foreach(side ${window_icon_sides})
      list(APPEND raster_args ${raster_dir}/icon-${side}.raster ${side})
      list(APPEND rasters ${raster_dir}/icon-${side}.raster)
    endforeach()
  endif()
  list(APPEND raster_args --)
endforeach()
add_custom_command(
  OUTPUT ${rasters}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${raster_dir} ${raster_subdirs}
  # A build tool, not the game: leak reports from a sanitized build would only
  # stop the build.
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:grax-rasterise> ${raster_args}
  DEPENDS grax-rasterise ${GRAX_SVGS} ${GRAX_TRANSLATED_SVGS}
  COMMENT "Rendering the pictures into rasters"
  VERBATIM)

add_library(grax_assets STATIC)
target_link_libraries(grax_assets PUBLIC Qt6::Core)
string(REPLACE ";" "," sides "${window_icon_sides}")
target_compile_definitions(grax_assets INTERFACE "GRAX_WINDOW_ICON_SIDES=${sides}")
qt_add_resources(grax_assets grax_assets_rc PREFIX "/assets" BASE ${PROJECT_SOURCE_DIR}/assets FILES ${GRAX_SVGS} ${GRAX_TRANSLATED_SVGS})
# Every raster packed, however little it gains: the binary stays small.
qt_add_resources(grax_assets grax_rasters_rc PREFIX "/assets" BASE ${raster_dir} FILES ${rasters}
                 OPTIONS --threshold 0)
