# Build step of the render layer: every data/**/*.svg becomes a PNG at the same relative path
# under the generated data root (data/Sprites/Demo/apple.svg -> ${EM_GENERATED_DATA}/Sprites/Demo/apple.png),
# one custom command per file so only changed drawings are converted again. Also links the SDL
# libraries the render backend uses. Included from the root CMakeLists before the engine target
# exists, so the hookup to the engine target is deferred to the end of the root directory.

find_program(EM_RSVG_CONVERT rsvg-convert)
if(NOT EM_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install Debian's librsvg2-bin (tools/deps.sh does)")
endif()
pkg_check_modules(EM_RENDER_DEPS REQUIRED IMPORTED_TARGET GLOBAL sdl2 SDL2_image)

# em_svg_to_png(<target> <source data dir> <generated data dir>): a target that is up to date
# when every SVG under the source dir has its PNG.
function(em_svg_to_png target src_root out_root)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS "${src_root}/*.svg")
  set(pngs)
  foreach(svg IN LISTS svgs)
    file(RELATIVE_PATH rel "${src_root}" "${svg}")
    string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
    set(png "${out_root}/${rel_png}")
    get_filename_component(png_dir "${png}" DIRECTORY)
    if(rel MATCHES "#")
      # Sprite names may carry data after a "#" (colour lists), which CMake refuses in an
      # OUTPUT: such a drawing is tracked by a stamp outside the data root instead.
      string(REPLACE "#" "%23" stamp "${CMAKE_BINARY_DIR}/svg_stamps/${rel_png}.stamp")
      get_filename_component(stamp_dir "${stamp}" DIRECTORY)
      add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${png_dir}" "${stamp_dir}"
        COMMAND "${EM_RSVG_CONVERT}" --format=png --output "${png}" "${svg}"
        COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
        DEPENDS "${svg}"
        COMMENT "SVG to PNG: ${rel}"
        VERBATIM)
      list(APPEND pngs "${stamp}")
      continue()
    endif()
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${png_dir}"
      COMMAND "${EM_RSVG_CONVERT}" --format=png --output "${png}" "${svg}"
      DEPENDS "${svg}"
      COMMENT "SVG to PNG: ${rel}"
      VERBATIM)
    list(APPEND pngs "${png}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${pngs})
endfunction()

function(em_render_hookup)
  em_svg_to_png(em_svg_pngs "${EM_SOURCE_DATA}" "${EM_GENERATED_DATA}")
  add_dependencies(engine em_svg_pngs)
  target_link_libraries(engine PRIVATE PkgConfig::EM_RENDER_DEPS)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL em_render_hookup)
