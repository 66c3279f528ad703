# Debian packages the project builds on. scripts/deps.sh installs them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
# The standard windows of the platform (the agreement window): FLTK 1.3.
find_library(QZ_FLTK_LIBRARY fltk REQUIRED)
find_library(QZ_X11_LIBRARY X11 REQUIRED)
# The font look-up of the standard windows (a family with Chinese glyphs).
find_library(QZ_FONTCONFIG_LIBRARY fontconfig REQUIRED)
find_path(QZ_FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
add_library(QzFltk INTERFACE IMPORTED)
target_link_libraries(QzFltk INTERFACE ${QZ_FLTK_LIBRARY} ${QZ_X11_LIBRARY} ${QZ_FONTCONFIG_LIBRARY})
target_include_directories(QzFltk INTERFACE ${QZ_FLTK_INCLUDE_DIR})
