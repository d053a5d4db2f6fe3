# The text layer's libraries: SDL2_ttf for glyphs, Dear ImGui (core only, drawn through the
# engine's draw list) for the log console.
pkg_check_modules(EM_TEXT_DEPS REQUIRED IMPORTED_TARGET SDL2_ttf imgui)
target_link_libraries(engine PRIVATE PkgConfig::EM_TEXT_DEPS)
